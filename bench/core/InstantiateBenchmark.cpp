// The cost of instantiating a missile-like template (a root with a game component of ten fields,
// a renderer, a collider and a body, and one child), as read from its file and once game code has
// changed it through its component view: the copy from the prototypes is the difference.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace bh {
namespace {

// Fields of several kinds (vector, floats, integers, bool, string, object reference), so that a
// copy has more to do than move one block of numbers.
class BenchMissile : public Behaviour {
public:
  Vector3 velocity{0, 0, 0};
  float damage = 0, radius = 0, lifetime = 0, spin = 0;
  std::int32_t bounces = 0, team = 0;
  bool homing = false;
  std::string label;
  // Set from the path "Missile/Body" in the file, which begins at the root's own name and ends at
  // the child.
  Ref<GameObject> body;
  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // These names are the keys under "fields" in missileFile, so a field renamed in one place has
    // to be renamed in the other.
    type.field("velocity", &BenchMissile::velocity)
        .field("damage", &BenchMissile::damage)
        .field("radius", &BenchMissile::radius)
        .field("lifetime", &BenchMissile::lifetime)
        .field("spin", &BenchMissile::spin)
        .field("bounces", &BenchMissile::bounces)
        .field("team", &BenchMissile::team)
        .field("homing", &BenchMissile::homing)
        .field("label", &BenchMissile::label)
        .field("body", &BenchMissile::body);
  }
};
BH_COMPONENT(BenchMissile)

const char* const missileFile = R"({
  "name": "Missile",
  "components": [
    { "type": "BenchMissile", "fields": { "velocity": [0, 0, 10], "damage": 5, "radius": 2, "lifetime": 4,
        "spin": 90, "bounces": 1, "team": 2, "homing": true, "label": "basic", "body": "Missile/Body" } },
    { "type": "MeshRenderer", "fields": { "mesh": "Capsule" } },
    { "type": "SphereCollider", "fields": { "radius": 0.25 } },
    { "type": "Rigidbody", "fields": { "mass": 0.5, "useGravity": false } }
  ],
  "children": [ { "name": "Body", "components": [ { "type": "MeshRenderer", "fields": { "mesh": "Sphere" } } ] } ]
})";

// Pausing the timer has a cost of its own; a batch pays it once for 100 copies. The per-instance
// counter divides by the same number: 250 µs for a batch shows as 2.5 µs each.
constexpr int batch = 100;

void instantiateBatches(benchmark::State& state, bool changed) {
  log::setConsoleEnabled(false);
  Engine engine;
  // Parsed and read once, before the loop, so that the timing holds only the copying.
  const Template missile = readTemplate(nlohmann::json::parse(missileFile), "missile.json", nullptr);
  if (changed) {
    // The pointers are used unchecked, so missileFile must keep all three components on the root.
    // The last call changes nothing; it only reaches the child's renderer through the view.
    missile.getComponent<BenchMissile>()->velocity = {0, 5, 20};
    missile.getComponent<MeshRenderer>()->material().setColor({1, 0, 0, 1});
    missile.getComponent<Rigidbody>()->setMass(2);
    missile.getComponent<MeshRenderer>("Body");
  }
  std::vector<GameObject*> made;
  for (auto _ : state) {
    // clear() below keeps the vector's capacity, so its growth falls into the first batch only.
    for (int i = 0; i < batch; ++i) made.push_back(&instantiate(missile, {0, 0, 0}, {1, 0, 0, 0}));
    state.PauseTiming();
    // Destroying the batch and running a frame happen with the timer stopped, and every batch
    // begins without the previous one's objects.
    for (GameObject* object : made) destroy(*object);
    made.clear();
    engine.runFrame(1.0f / 60);
    state.ResumeTiming();
  }
  // The Time column is the cost of `batch` instantiations.
  state.counters["per instance"] = benchmark::Counter(
      static_cast<double>(batch), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Instantiate_AsTheFileSays(benchmark::State& state) { instantiateBatches(state, false); }
void BM_Instantiate_ChangedThroughItsComponents(benchmark::State& state) { instantiateBatches(state, true); }
BENCHMARK(BM_Instantiate_AsTheFileSays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Instantiate_ChangedThroughItsComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bh
