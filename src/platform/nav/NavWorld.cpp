/*
 * Keeps one Detour mesh, query and crowd for a scene and moves the enabled agents over it. Agents
 * join and leave a list that outlives the mesh; whenever a mesh is loaded they are placed on it
 * and their remembered destinations are requested again. A step first passes each agent's settings
 * and outside moves to the crowd, then updates the crowd, then writes positions and headings back
 * to the transforms. An agent's crowd index is -1 while it is in no crowd, so whatever drops a
 * crowd must reset the indices that point into it.
 */
#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavPolyFlags.h"

namespace bh {
namespace {

// The header declares nearestPolygon without Detour's types, so a Detour built with 64-bit
// references has to stop the build here instead of losing bits.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "polygon references are passed as unsigned int");

constexpr int queryNodes = 2048;
constexpr int firstCrowdCapacity = 128;
constexpr int longestMeasuredPath = 256;  // corners; a longer path reads as an unknown distance
constexpr float arrivalTolerance = 0.05f;
constexpr float turningThreshold = 0.05f;  // slower than this the agent keeps its heading

const float* raw(const Vector3& vector) { return &vector.x; }
Vector3 toVector(const float* values) { return {values[0], values[1], values[2]}; }

struct MeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

bool pendingState(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Brings an angle into -180 up to, but not including, 180: 350 becomes 530, then 170, then -10.
// fmod keeps the sign of its input, hence the extra turn for negative results.
float wrapDegrees(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

}  // namespace

// Members are destroyed in reverse order, so the crowd and the query go before the mesh they point
// to. Keep the mesh declared first.
struct NavWorld::Detour {
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  dtQueryFilter filter;
  NavMeshSettings settings;
  Vector3 boundsCentre{0, 0, 0};
  Vector3 boundsHalf{0, 0, 0};
  int crowdCapacity = 0;

  // Replaces any crowd already there, which makes the indices handed out by the old one
  // meaningless; callers reset those first.
  bool makeCrowd(int capacity) {
    crowd.reset(dtAllocCrowd());
    crowdCapacity = capacity;
    if (!crowd || !crowd->init(capacity, std::max(settings.agentRadius, 1.0f), mesh.get())) return false;
    // The crowd searches with filters of its own, so the walkable flag is set here as well as on
    // the filter used for queries.
    crowd->getEditableFilter(0)->setIncludeFlags(navWalkableFlag);
    return true;
  }
};

NavWorld::NavWorld(Scene&) {}

NavWorld::~NavWorld() = default;

// The old mesh goes before the new one is made, so a load that fails leaves the scene without a
// mesh.
bool NavWorld::load(const NavMeshData& data, const NavMeshSettings& settings, const void* owner) {
  for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
  detour_.reset();
  auto detour = std::make_unique<Detour>();
  detour->settings = settings;
  // Detour writes its links into the tile, so every scene gets its own copy.
  auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.tile.size()), DT_ALLOC_PERM));
  if (!tile) return false;
  std::memcpy(tile, data.tile.data(), data.tile.size());
  detour->mesh.reset(dtAllocNavMesh());
  if (!detour->mesh ||
      dtStatusFailed(detour->mesh->init(tile, static_cast<int>(data.tile.size()), DT_TILE_FREE_DATA))) {
    // DT_TILE_FREE_DATA lets the mesh free the tile it has taken in; with no mesh object to take
    // it, it is freed by hand.
    if (!detour->mesh) dtFree(tile);
    return false;
  }
  detour->query.reset(dtAllocNavMeshQuery());
  if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), queryNodes))) return false;
  detour->filter.setIncludeFlags(navWalkableFlag);
  // The cast selects Detour's public const getTile; the overload for a non-const mesh is private.
  const dtMeshTile* loaded = static_cast<const dtNavMesh*>(detour->mesh.get())->getTile(0);
  const Vector3 low = toVector(loaded->header->bmin), high = toVector(loaded->header->bmax);
  detour->boundsCentre = (low + high) * 0.5f;
  // The margin gives a perfectly flat mesh some height too, so a search box built from these
  // bounds is never flat.
  detour->boundsHalf = (high - low) * 0.5f + Vector3(1, settings.agentHeight, 1);
  if (!detour->makeCrowd(firstCrowdCapacity)) return false;
  // Stored only once every part is ready, and before the agents are placed, because place works
  // through detour_.
  detour_ = std::move(detour);
  owner_ = owner;
  for (NavMeshAgent* agent : agents_) place(*agent, agent->transform().position());
  return true;
}

void NavWorld::unload(const void* owner) {
  // A surface whose mesh was since replaced by another owner's must not take the newer one away.
  if (owner != owner_) return;
  // The agents stay listed, so the next load picks them up again.
  for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
  detour_.reset();
  owner_ = nullptr;
}

bool NavWorld::hasMesh() const { return detour_ != nullptr; }

std::optional<Vector3> NavWorld::nearestPoint(const Vector3& point) const {
  Vector3 nearest;
  if (!nearestPolygon(point, nearest)) return std::nullopt;
  return nearest;
}

std::optional<std::vector<Vector3>> NavWorld::findPath(const Vector3& from, const Vector3& to) const {
  Vector3 start, end;
  const dtPolyRef startRef = nearestPolygon(from, start), endRef = nearestPolygon(to, end);
  if (!startRef || !endRef) return std::nullopt;
  dtPolyRef polygons[longestMeasuredPath];
  int count = 0;
  const dtStatus status = detour_->query->findPath(startRef, endRef, raw(start), raw(end), &detour_->filter, polygons,
                                                   &count, longestMeasuredPath);
  // Detour reports success for a path that ends at the closest reachable polygon, so the last
  // polygon is compared with the goal. The comparison also rejects a path cut off by the full
  // buffer.
  if (dtStatusFailed(status) || (status & DT_PARTIAL_RESULT) || count == 0 || polygons[count - 1] != endRef)
    return std::nullopt;
  float corners[longestMeasuredPath * 3];
  int cornerCount = 0;
  const dtStatus straight = detour_->query->findStraightPath(raw(start), raw(end), polygons, count, corners, nullptr,
                                                             nullptr, &cornerCount, longestMeasuredPath);
  if (dtStatusFailed(straight) || (straight & DT_BUFFER_TOO_SMALL) || cornerCount == 0) return std::nullopt;
  std::vector<Vector3> path;
  for (int i = 0; i < cornerCount; ++i) path.push_back(toVector(corners + 3 * i));
  return path;
}

unsigned int NavWorld::nearestPolygon(const Vector3& point, Vector3& nearest) const {
  if (!detour_) return 0;
  // Near first, which is cheap and the usual case; then a box around the whole mesh.
  const Vector3 nearby{2, detour_->settings.agentHeight * 2, 2};
  // Reaches from the point across the far side of the mesh: with the centre at x = 0, a half size
  // of 10 and the point at 30, the extent is 40, which covers -10 to 70.
  const Vector3 whole = glm::abs(point - detour_->boundsCentre) + detour_->boundsHalf;
  for (const Vector3& extents : {nearby, whole}) {
    dtPolyRef ref = 0;
    nearest = point;
    detour_->query->findNearestPoly(raw(point), raw(extents), &detour_->filter, &ref, &nearest.x);
    if (ref) return ref;
  }
  return 0;
}

void NavWorld::join(NavMeshAgent& agent) {
  agents_.push_back(&agent);
  agent.world_ = this;
  // Without a mesh the agent just waits in the list until load places it.
  if (detour_) place(agent, agent.transform().position());
}

void NavWorld::leave(NavMeshAgent& agent) {
  removeFromCrowd(agent);
  std::erase(agents_, &agent);
  agent.world_ = nullptr;
}

// Puts the agent into the crowd at the mesh point nearest `position` and moves its object there.
// Leaving the crowd first means an agent that is placed again never holds two entries; if no mesh
// point is found it stays outside with index -1.
bool NavWorld::place(NavMeshAgent& agent, const Vector3& position) {
  removeFromCrowd(agent);
  auto onMesh = nearestPoint(position);
  if (!onMesh) return false;
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  params.maxAcceleration = agent.acceleration;
  params.maxSpeed = agent.speed;
  // Both ranges grow with the agent: a radius of 0.5 gives 6 units for neighbours and walls and 15
  // for shortening the path.
  params.collisionQueryRange = agent.radius * 12;
  params.pathOptimizationRange = agent.radius * 30;
  params.separationWeight = 2;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  int index = detour_->crowd->addAgent(raw(*onMesh), &params);
  if (index < 0) {  // the crowd is full
    growCrowd();
    // This agent's index is still -1, so growCrowd did not carry it over and it has to be added
    // here.
    index = detour_->crowd->addAgent(raw(*onMesh), &params);
  }
  if (index < 0) {
    log::error("NavMeshAgent on '" + agent.gameObject().name() + "' could not join the navigation mesh");
    return false;
  }
  agent.crowdIndex_ = index;
  agent.transform().setPosition(*onMesh);
  // Remembered so that applySettings does not take this move for one made by other code.
  agent.placedAt_ = *onMesh;
  // moves_ starts at 0 and only grows, so -1 never matches it and forces a new measurement.
  agent.remainingMeasuredAt_ = -1;
  if (agent.destinationSet_) requestDestination(agent);
  return true;
}

// Leaves the destination alone, so place can request it again on a new mesh or in a bigger crowd.
void NavWorld::removeFromCrowd(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0 && detour_) detour_->crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.hadPath_ = false;
}

void NavWorld::growCrowd() {
  // Detour's crowd has a fixed size; a bigger one takes every agent over, destinations and all.
  std::vector<NavMeshAgent*> moving;
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ >= 0) {
      moving.push_back(agent);
      // Cleared before the old crowd goes; otherwise place would remove this stale index from the
      // new crowd, where it may already belong to another agent.
      agent->crowdIndex_ = -1;
    }
  detour_->makeCrowd(detour_->crowdCapacity * 2);
  for (NavMeshAgent* agent : moving) place(*agent, agent->placedAt_);
}

bool NavWorld::requestDestination(NavMeshAgent& agent) {
  // Set before the checks, so a destination given while there is no mesh is kept and requested by
  // place later, even though this call returns false.
  agent.destinationSet_ = true;
  if (agent.crowdIndex_ < 0 || !detour_) return false;
  Vector3 target;
  const dtPolyRef ref = nearestPolygon(agent.destination_, target);
  if (!ref) return false;
  // From here on the destination is the reachable point on the mesh, not the one asked for.
  agent.destination_ = target;
  agent.remainingMeasuredAt_ = -1;
  return detour_->crowd->requestMoveTarget(agent.crowdIndex_, ref, raw(target));
}

// Placing adds the agent to the crowd afresh, so it starts at rest and plans again from the new
// position towards any destination it still has.
bool NavWorld::warp(NavMeshAgent& agent, const Vector3& position) {
  if (!detour_) return false;
  return place(agent, position);
}

void NavWorld::resetPath(NavMeshAgent& agent) {
  agent.destinationSet_ = false;
  agent.hadPath_ = false;
  agent.remainingMeasuredAt_ = -1;
  if (agent.crowdIndex_ >= 0 && detour_) detour_->crowd->resetMoveTarget(agent.crowdIndex_);
}

bool NavWorld::pathPending(const NavMeshAgent& agent) const {
  // Outside a crowd a destination counts as pending, since it is requested once the agent is
  // placed.
  if (agent.crowdIndex_ < 0 || !detour_) return agent.destinationSet_;
  return pendingState(detour_->crowd->getAgent(agent.crowdIndex_)->targetState);
}

bool NavWorld::hasPath(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !detour_) return false;
  const unsigned char state = detour_->crowd->getAgent(agent.crowdIndex_)->targetState;
  // While a new route is being worked out, an agent that already had a path still reports one.
  return state == DT_CROWDAGENT_TARGET_VALID || (pendingState(state) && agent.hadPath_);
}

// Measures at most once per crowd update and otherwise answers from the agent's stored value. An
// agent with no target has 0 left; one outside the crowd, or whose target failed, reads as
// infinity.
float NavWorld::remainingDistance(const NavMeshAgent& agent) const {
  constexpr float unknown = std::numeric_limits<float>::infinity();
  if (agent.crowdIndex_ < 0 || !detour_) return unknown;
  if (agent.remainingMeasuredAt_ == moves_) return agent.knownRemaining_;
  const unsigned char state = detour_->crowd->getAgent(agent.crowdIndex_)->targetState;
  // Returned without stamping it as measured, so the real distance is taken as soon as the path is
  // ready.
  if (pendingState(state)) return agent.knownRemaining_;
  float remaining = unknown;
  if (state == DT_CROWDAGENT_TARGET_NONE) remaining = 0;
  if (state == DT_CROWDAGENT_TARGET_VALID) remaining = measurePath(agent).value_or(unknown);
  agent.knownRemaining_ = remaining;
  agent.remainingMeasuredAt_ = moves_;
  return remaining;
}

// Adds up the straight pieces between the corners of the agent's corridor. The agent must be in
// the crowd; a corridor with too many corners gives no value.
std::optional<float> NavWorld::measurePath(const NavMeshAgent& agent) const {
  const dtCrowdAgent* crowdAgent = detour_->crowd->getAgent(agent.crowdIndex_);
  const dtPathCorridor& corridor = crowdAgent->corridor;
  if (corridor.getPathCount() == 0) return std::nullopt;
  float corners[longestMeasuredPath * 3];
  int count = 0;
  const dtStatus status =
      detour_->query->findStraightPath(crowdAgent->npos, corridor.getTarget(), corridor.getPath(),
                                       corridor.getPathCount(), corners, nullptr, nullptr, &count, longestMeasuredPath);
  if (dtStatusFailed(status) || (status & DT_BUFFER_TOO_SMALL) || count == 0) return std::nullopt;
  float length = glm::distance(toVector(crowdAgent->npos), toVector(corners));
  for (int i = 1; i < count; ++i) length += glm::distance(toVector(corners + 3 * (i - 1)), toVector(corners + 3 * i));
  return length;
}

Vector3 NavWorld::velocity(const NavMeshAgent& agent) const {
  if (agent.crowdIndex_ < 0 || !detour_) return Vector3(0);
  return toVector(detour_->crowd->getAgent(agent.crowdIndex_)->vel);
}

void NavWorld::step(float deltaTime) {
  // Counts steps without a mesh too, unlike moves_, which counts crowd updates only.
  ++steps_;
  if (!detour_) return;
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ >= 0) applySettings(*agent);
  detour_->crowd->update(deltaTime, nullptr);
  ++moves_;  // measured distances are stale now
  for (NavMeshAgent* agent : agents_)
    if (agent->crowdIndex_ >= 0) follow(*agent, deltaTime);
}

void NavWorld::applySettings(NavMeshAgent& agent) {
  // Code that moved the object (a respawn, a level script) moves the agent with it.
  const Vector3 position = agent.transform().position();
  // The tolerance keeps small rounding in the transform from passing for an outside move, which
  // would place the agent anew and cost it its speed.
  if (glm::distance(position, agent.placedAt_) > 1e-3f && !place(agent, position)) return;
  // Fetched only now, because place may have changed the index or replaced the whole crowd.
  dtCrowdAgent* crowdAgent = detour_->crowd->getEditableAgent(agent.crowdIndex_);
  // Starting from a copy keeps the ranges, weight and flags that place chose.
  dtCrowdAgentParams params = crowdAgent->params;
  params.radius = agent.radius;
  params.height = agent.height;
  params.maxAcceleration = agent.acceleration;
  params.maxSpeed = agent.speed;
  bool halt = agent.isStopped;
  if (!halt && crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID) halt = arrive(agent, params.maxSpeed);
  if (halt) {
    // A top speed of 0 alone would let the agent glide on while it slows at its limited
    // acceleration, so its velocities are cleared as well.
    params.maxSpeed = 0;
    std::fill(std::begin(crowdAgent->vel), std::end(crowdAgent->vel), 0.0f);
    std::fill(std::begin(crowdAgent->dvel), std::end(crowdAgent->dvel), 0.0f);
    std::fill(std::begin(crowdAgent->nvel), std::end(crowdAgent->nvel), 0.0f);
  }
  detour_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

// Writes `maxSpeed` only when the agent has to brake; on the other ways out the caller's value
// stands.
bool NavWorld::arrive(NavMeshAgent& agent, float& maxSpeed) {
  dtCrowdAgent& crowdAgent = *detour_->crowd->getEditableAgent(agent.crowdIndex_);
  // The path is only measured near its end: it is never shorter than the straight line.
  const float acceleration = std::max(agent.acceleration, 0.01f);
  // The distance needed to stop from full speed: speed 4 and acceleration 8 give 16 / 16 = 1 unit.
  // With a stopping distance of 0, measuring then starts within 1 + 4 = 5 units of the end.
  const float brakingReach = agent.speed * agent.speed / (2 * acceleration);
  const Vector3 end = toVector(crowdAgent.corridor.getTarget());
  if (glm::distance(toVector(crowdAgent.npos), end) > agent.stoppingDistance + brakingReach + agent.speed) return false;
  const float remaining = remainingDistance(agent);
  if (!std::isfinite(remaining)) return false;
  // Callers poll "remaining <= stoppingDistance", so a halted agent must be inside that distance.
  if (remaining <= agent.stoppingDistance) return true;
  if (remaining <= arrivalTolerance) {
    // Detour's own slowing near the end never quite gets there; the last few centimetres are a step.
    crowdAgent.corridor.movePosition(&end.x, detour_->query.get(), &detour_->filter);
    std::copy(crowdAgent.corridor.getPos(), crowdAgent.corridor.getPos() + 3, crowdAgent.npos);
    agent.remainingMeasuredAt_ = -1;
    return true;
  }
  // Brake so as to come to rest just inside the stopping distance rather than past it.
  const float ahead = remaining - std::max(agent.stoppingDistance - arrivalTolerance, 0.0f);
  // The highest speed from which the agent can still stop in time. With a stopping distance of 1,
  // 1.5 units left and acceleration 8, `ahead` is 0.55 and the limit about 2.97. The checks above
  // keep `ahead` over 0.05, so the root is of a positive number.
  maxSpeed = std::min(agent.speed, std::sqrt(2 * acceleration * ahead));
  return false;
}

void NavWorld::follow(NavMeshAgent& agent, float deltaTime) {
  const dtCrowdAgent* crowdAgent = detour_->crowd->getAgent(agent.crowdIndex_);
  if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID) agent.hadPath_ = true;
  Transform& transform = agent.transform();
  const Vector3 position = toVector(crowdAgent->npos);
  transform.setPosition(position);
  // Matches what was just written, so the next step sees a difference only if other code moved the
  // object.
  agent.placedAt_ = position;
  const Vector3 travel{crowdAgent->vel[0], 0, crowdAgent->vel[2]};
  if (glm::length(travel) < turningThreshold) return;
  const Vector3 facing = transform.forward();
  // Headings are measured from +z towards +x, so moving along +x is 90 degrees.
  const float wanted = glm::degrees(std::atan2(travel.x, travel.z));
  const float current = glm::degrees(std::atan2(facing.x, facing.z));
  const float most = agent.angularSpeed * deltaTime;
  // Wrapping picks the short way round: from 170 to -170 the difference of -340 becomes 20. The
  // limit must not be negative, since std::clamp needs its bounds in order.
  const float turn = std::clamp(wrapDegrees(wanted - current), -most, most);
  if (turn != 0) transform.setRotation(angleAxis(turn, axis::up) * transform.rotation());
}

}  // namespace bh
