/*
 * Declares the renderer that owns the GL objects for drawing a scene, with renderScene as its one
 * drawing entry. The programs, buffers and textures live as long as the object, so the context
 * must be current when it is built and when it is destroyed. The lists and lighting are refilled
 * for each camera and kept as members so their memory can be reused.
 */
#pragma once
// The OpenGL 3.3 core forward renderer: sky, shadow map, instanced meshes, blended meshes, then
// particles, trails and lines, for each camera in depth order. Needs a current context. Private to the GL backend.
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/DrawList.h"
#include "platform/render/EffectList.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/MeshPrograms.h"

namespace bh {
class Camera;
class Frustum;
class Light;
class ParticleSystem;
struct Particle;
class Material;
class RenderWorld;
class Scene;
class Texture;
}  // namespace bh

namespace bh::gl {

// Plain names with no destructor: a copy refers to the same GL objects, and Renderer deletes them.
struct MeshBuffers {
  GLuint vertexArray = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
};

struct Sky {
  Vector3 top, horizon, bottom;  // display colours
};

class Renderer {
public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void renderScene(Scene& scene, const std::vector<Camera*>& cameras);
  const RenderStats& stats() const { return stats_; }

private:
  // A null light means there is no sun; the other two fields then keep usable defaults.
  struct Sun {
    const Light* light = nullptr;
    // Points from the scene to the light, against the way the light travels.
    Vector3 towards{0, 1, 0};
    Vector3 color{0, 0, 0};
  };
  // What every mesh program of one camera is given.
  struct Lighting {
    Matrix4 viewProjection{1};
    Matrix4 shadowMatrix{1};
    Vector3 eye{0, 0, 0}, sunTowards{0, 1, 0}, sunColor{0, 0, 0};
    Vector3 skyAmbient{0, 0, 0}, groundAmbient{0, 0, 0}, fogColor{0, 0, 0};
    // The squared start distance, then one over the difference of the squared end and start.
    Vector2 fogRange{0, 0};
    bool shadows = false;
  };
  void renderCamera(Scene& scene, RenderWorld& world, Camera& camera, bool first);
  void drawShadowMap(const Matrix4& lightViewProjection);
  void drawSky(const Camera& camera, const Sky& sky, const Sun& sun);
  void drawBatches(bool transparent);
  void drawEffects(RenderWorld& world, const Camera& camera, const Frustum& view);
  void drawParticles(const ParticleSystem& system, const Camera& camera);
  void useEffectProgram(Program& program, const Camera& camera);
  void bindEffectTexture(Program& program, const EffectDraw& draw);
  void uploadInstances(GLuint buffer, const DrawList& list);
  void bindInstances(const MeshBuffers& mesh, GLuint buffer, std::uint32_t first);
  void setBlend(BlendMode blend);
  Lighting lightingOf(const Camera& camera, const Sun& sun, const Sky& sky, bool shadows) const;
  Program& meshProgram(const Batch& batch);
  void setLighting(Program& program) const;
  void setPointLights(Program& program, std::uint32_t lights) const;
  Sun findSun(const RenderWorld& world) const;
  GLuint textureOf(const Texture& texture);
  void createShadowMap();
  void createParticleBuffers();
  void createRibbonBuffers();

  MeshPrograms meshPrograms_;
  Program shadow_;
  Program sky_;
  Program particle_;
  Program ribbon_;
  std::vector<MeshBuffers> meshes_;
  GLuint instanceBuffer_ = 0;
  // Casters have their own buffer because the main list is uploaded before the shadow pass and
  // drawn after it.
  GLuint casterBuffer_ = 0;
  GLuint emptyVertexArray_ = 0;
  GLuint shadowFramebuffer_ = 0;
  GLuint shadowTexture_ = 0;
  GLuint particleVertexArray_ = 0;
  GLuint particleCorners_ = 0;
  GLuint particleInstances_ = 0;
  GLuint ribbonVertexArray_ = 0;
  GLuint ribbonVertices_ = 0;
  std::unordered_map<const Texture*, GLuint> textures_;
  DrawList drawList_;
  DrawList casterList_;
  EffectList effectList_;
  // Scratch space for drawParticles, emptied for each system but keeping its capacity.
  std::vector<float> particleData_;
  // Points into the system being drawn, so the entries are good only during that call.
  std::vector<const Particle*> particleOrder_;
  // Set for the first camera and read by the later ones.
  Matrix4 lightViewProjection_{1};
  Lighting lighting_;
  // True once the map holds this call's shadows; until then no mesh program may sample it.
  bool shadowsDrawn_ = false;
  RenderStats stats_;
};

}  // namespace bh::gl
