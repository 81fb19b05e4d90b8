/*
 * Draws a scene through each camera in turn with OpenGL. For each camera, renderCamera builds a
 * culled list of instanced batches, picks the sun and the sky, then draws opaque meshes, sky,
 * blended meshes and effects in that order. The first camera also draws the shadow map, which
 * later cameras in the same call reuse. GL state carries over between the steps, so a step that
 * turns off depth writes turns them on again, and the draw helpers rely on the program and vertex
 * array bound before them.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/Skybox.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlShaderSources.h"

namespace bh::gl {
namespace {

// The shadow pass is mostly fill on a software rasterizer: 768 texels of 16-bit depth over a 32 m
// slice keep texels about 7 cm wide at half the cost of 1024 over 40 m.
constexpr int shadowMapSize = 768;
constexpr float shadowDistance = 32;
// Attributes 0 to 2 are the mesh's position, normal and uv; 3 to 8 come from the instance buffer.
constexpr GLuint firstInstanceAttribute = 3;
constexpr float fogStart = 30, fogEnd = 90;

// The shaders work in gamma 2 (see the mesh shader).
Vector3 toLinear(const Color& color) { return {color.r * color.r, color.g * color.g, color.b * color.b}; }
// Keeps display values as they are, for the sky colours; lightingOf squares them itself when it
// needs light.
Vector3 rgb(const Color& color) { return {color.r, color.g, color.b}; }

// Puts one mesh into static buffers and records its layout in a vertex array. The caller owns the
// three names in the result; the instance buffer is shared by all the meshes and stays the
// renderer's.
MeshBuffers upload(const Mesh& mesh, GLuint instanceBuffer) {
  MeshBuffers buffers;
  glGenVertexArrays(1, &buffers.vertexArray);
  glBindVertexArray(buffers.vertexArray);
  glGenBuffers(1, &buffers.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glGenBuffers(1, &buffers.indices);
  // The vertex array remembers this binding, so it must be made while that array is bound; the
  // draws then need no index buffer of their own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  buffers.indexCount = static_cast<GLsizei>(mesh.indices.size());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Only the enabling and the step of one per instance are fixed here. The pointers depend on the
  // batch and are set by bindInstances before each draw.
  for (GLuint attribute = firstInstanceAttribute; attribute < firstInstanceAttribute + 6; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
  return buffers;
}

}  // namespace

// Needs a current context, since even the member programs compile here. A shader that does not
// build throws out of the constructor.
Renderer::Renderer()
    : shadow_("Shadow", shaders::shadowVertex, shaders::shadowFragment),
      sky_("Skybox/Gradient", shaders::skyVertex, shaders::skyFragment),
      particle_("Particles", shaders::particleVertex, shaders::particleFragment),
      ribbon_("Ribbons", shaders::ribbonVertex, shaders::ribbonFragment) {
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &casterBuffer_);
  // Fills meshes_ so that a shape's enum value is its index, which is how the draw loops look it
  // up. The loop ends at Quad, so a shape added after it would have no buffers.
  for (int shape = 0; shape <= static_cast<int>(MeshShape::Quad); ++shape)
    meshes_.push_back(upload(primitiveMesh(static_cast<MeshShape>(shape)), instanceBuffer_));
  // The core profile refuses to draw without a vertex array, even when no attribute is read, as in
  // drawSky.
  glGenVertexArrays(1, &emptyVertexArray_);
  createShadowMap();
  createParticleBuffers();
  createRibbonBuffers();
  // The callback holds this renderer's address, so the destructor has to take it back.
  Texture::uploader() = [this](const Texture& texture) { return textureOf(texture); };
}

Renderer::~Renderer() {
  // Goes first, so that no texture can be uploaded through a renderer whose GL objects are being
  // deleted.
  Texture::uploader() = nullptr;
  for (auto& [texture, name] : textures_) glDeleteTextures(1, &name);
  for (MeshBuffers& buffers : meshes_) {
    glDeleteVertexArrays(1, &buffers.vertexArray);
    glDeleteBuffers(1, &buffers.vertices);
    glDeleteBuffers(1, &buffers.indices);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &casterBuffer_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteVertexArrays(1, &particleVertexArray_);
  glDeleteBuffers(1, &particleCorners_);
  glDeleteBuffers(1, &particleInstances_);
  glDeleteVertexArrays(1, &ribbonVertexArray_);
  glDeleteBuffers(1, &ribbonVertices_);
}

void Renderer::createShadowMap() {
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // With the comparison mode below, linear filtering can blend neighbouring pass or fail results,
  // which softens the shadow's edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Beyond the map is the far plane: lit, with no test in the shader.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float farDepth[] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
  // A sample returns the result of the comparison, not the stored depth: lit where the reference
  // depth is less than or equal to the one in the map.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has no colour attachment; with a colour buffer still selected for drawing or
  // reading it would be incomplete in GL 3.3.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::createParticleBuffers() {
  // A unit square around the origin in triangle strip order: bottom left, bottom right, top left,
  // top right.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &particleVertexArray_);
  glBindVertexArray(particleVertexArray_);
  glGenBuffers(1, &particleCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleInstances_);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  // The corners advance with each vertex, these three with each particle. Their pointers are set
  // in drawParticles.
  for (GLuint attribute = 1; attribute <= 3; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
}

void Renderer::createRibbonBuffers() {
  glGenVertexArrays(1, &ribbonVertexArray_);
  glBindVertexArray(ribbonVertexArray_);
  glGenBuffers(1, &ribbonVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, ribbonVertices_);
  // Unlike the instance attributes, these pointers are set once: drawEffects refills the same
  // buffer, and its draws pick their range by first vertex.
  constexpr GLsizei stride = sizeof(RibbonVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(RibbonVertex, color)));
  glBindVertexArray(0);
}

// Uploads a texture the first time it is asked for and returns the same GL name from then on. The
// key is the object's address, so later changes to its pixels do not reach GL. An upload binds to
// whichever texture unit is active.
GLuint Renderer::textureOf(const Texture& texture) {
  auto found = textures_.find(&texture);
  if (found != textures_.end()) return found->second;
  // GL's rows run from the bottom; texture coordinate v = 1 is the top of the image.
  const auto rowBytes = static_cast<std::size_t>(texture.width()) * 4;
  std::vector<std::uint8_t> flipped(texture.pixels().size());
  // In an image three rows high, row 0 is copied to row 2, row 1 stays and row 2 goes to row 0.
  for (int row = 0; row < texture.height(); ++row)
    std::copy_n(texture.pixels().data() + static_cast<std::size_t>(row) * rowBytes, rowBytes,
                flipped.data() + static_cast<std::size_t>(texture.height() - 1 - row) * rowBytes);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               flipped.data());
  // The minifying filter below reads mipmaps; without them the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  textures_.emplace(&texture, name);
  return name;
}

// Draws the cameras in the order given, so a later one paints over an earlier one. The counters
// and the shadow flag start afresh on each call.
void Renderer::renderScene(Scene& scene, const std::vector<Camera*>& cameras) {
  const auto started = std::chrono::steady_clock::now();
  stats_ = {};
  RenderWorld& world = scene.service<RenderWorld>();
  shadowsDrawn_ = false;
  glViewport(0, 0, Screen::width(), Screen::height());
  // With no camera nothing else would clear the window, and an old picture could stay.
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (std::size_t i = 0; i < cameras.size(); ++i) renderCamera(scene, world, *cameras[i], i == 0);
  glBindVertexArray(0);
  glUseProgram(0);
  setBlend(BlendMode::Opaque);
  // This is the time spent issuing the calls; GL may still be drawing when it is taken.
  stats_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Picks the active directional light with the highest intensity; on a tie the first one stays.
// Starting from -1 lets a light of intensity 0 be chosen. With none, the result has a null light,
// black colour and an upward direction.
Renderer::Sun Renderer::findSun(const RenderWorld& world) const {
  Sun sun;
  float brightest = -1;
  for (const Light* light : world.lights) {
    if (light->type != LightType::Directional || !light->isActiveAndEnabled() || light->intensity <= brightest)
      continue;
    brightest = light->intensity;
    sun.light = light;
    sun.towards = -glm::normalize(light->transform().forward());
    sun.color = toLinear(light->color) * light->intensity;
  }
  return sun;
}

namespace {

// Starts from built-in blue-sky colours and replaces each one the sky material defines, so a
// material with only a top colour keeps the default horizon and bottom.
Sky skyOf(Scene& scene, const Camera& camera) {
  Sky sky{{0.38f, 0.62f, 0.90f}, {0.86f, 0.92f, 0.97f}, {0.70f, 0.74f, 0.78f}};
  if (const Material* material = skyMaterial(scene, camera)) {
    if (material->hasColor("_TopColor")) sky.top = rgb(material->getColor("_TopColor"));
    if (material->hasColor("_HorizonColor")) sky.horizon = rgb(material->getColor("_HorizonColor"));
    if (material->hasColor("_BottomColor")) sky.bottom = rgb(material->getColor("_BottomColor"));
  }
  return sky;
}

}  // namespace

void Renderer::renderCamera(Scene& scene, RenderWorld& world, Camera& camera, bool first) {
  const Vector3 eye = camera.transform().position();
  // What is outside the view costs vertex work for nothing on a software rasterizer.
  const Frustum view(camera.viewProjectionMatrix());
  // The list is culled against this camera's view, so what it leaves out can still cast a shadow
  // into the picture; the casters get a list of their own below.
  drawList_.build(world, eye, &view);
  const Sun sun = findSun(world);
  const Sky sky = skyOf(scene, camera);
  uploadInstances(instanceBuffer_, drawList_);
  const bool shadows = sun.light && sun.light->shadows;
  // The map is fitted to the first camera and drawn once. Later cameras sample it through the same
  // lightViewProjection_, so both must stay unchanged until renderScene ends.
  if (shadows && first) {
    lightViewProjection_ = fitDirectionalShadow(camera, -sun.towards, shadowDistance, shadowMapSize);
    casterList_.buildCasters(world, eye, Frustum(lightViewProjection_), view, -sun.towards);
    uploadInstances(casterBuffer_, casterList_);
    drawShadowMap(lightViewProjection_);
    // llvmpipe rasterizes at a flush: its threads draw the shadow map while this one works
    // through the vertices of the main pass.
    glFlush();
    shadowsDrawn_ = true;
  }

  // The shadow pass leaves its own framebuffer and viewport set, so both are put back before
  // anything is drawn to the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, Screen::width(), Screen::height());
  // glClear respects the depth mask; with writes off, the depth buffer would keep its old
  // contents.
  glDepthMask(GL_TRUE);
  // The sky paints every pixel the meshes leave, so its colour clear would be wasted.
  if (camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Skybox) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    const Color& background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Culling is set in full here because the shadow pass culls front faces and may end with culling
  // off.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our space is left-handed; the view's mirror turns outward-facing triangles clockwise on screen.
  glFrontFace(GL_CW);
  // Must come before the first batch: meshProgram reads lighting_ both to choose a program and to
  // fill its uniforms.
  lighting_ = lightingOf(camera, sun, sky, shadows && shadowsDrawn_);
  // Each program gets its lighting only on its first use in a pass, so without this a second
  // camera would draw with the first one's matrices.
  meshPrograms_.newPass();
  // The shadow map stays on unit 1 for the whole camera; the batches change only unit 0.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  drawBatches(false);
  // The sky after the opaque meshes: it sits on the far plane, so only the pixels they left get shaded.
  if (camera.clearFlags == CameraClearFlags::Skybox) drawSky(camera, sky, sun);
  // Blended meshes write no depth, so a sky drawn after them would cover them wherever nothing
  // opaque lies behind.
  drawBatches(true);
  drawEffects(world, camera, view);
}

// Replaces the buffer's whole storage, so the driver can hand out new memory while earlier draws
// still read the old. Batches refer to the list by index, so the list and the buffer must stay in
// step until they are drawn.
void Renderer::uploadInstances(GLuint buffer, const DrawList& list) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(InstanceData)),
               list.instances.data(), GL_STREAM_DRAW);
}

// Points the instance attributes at a batch's first record, because GL 3.3 has no draw call for
// indexed instances that takes a starting instance. A batch with first = 10 starts 10 *
// sizeof(InstanceData) bytes in. The pointers belong to the mesh's vertex array, which the shadow
// and main passes share, so each draw has to set them again.
void Renderer::bindInstances(const MeshBuffers& mesh, GLuint buffer, std::uint32_t first) {
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto base = static_cast<std::uintptr_t>(first) * sizeof(InstanceData);
  // A matrix attribute takes four slots, one for each column: 3 to 6 here, with colour in 7 and
  // surface in 8.
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(firstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, model) + column * sizeof(Vector4)));
  glVertexAttribPointer(firstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
  glVertexAttribPointer(firstInstanceAttribute + 5, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<void*>(base + offsetof(InstanceData, surface)));
}

// Renders depth only, from casterList_, which renderCamera must already have built and uploaded to
// casterBuffer_.
void Renderer::drawShadowMap(const Matrix4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, shadowMapSize, shadowMapSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Closed shapes cast from their back faces, which halves the work and keeps acne off lit faces;
  // planes and quads cast from both sides.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes. Planes and quads need it
  // most, since their lit side is drawn into the map and would otherwise shadow itself.
  glPolygonOffset(1.5f, 2.0f);
  shadow_.use();
  shadow_.set("uLightViewProjection", lightViewProjection);
  for (const Batch& batch : casterList_.batches) {
    if (batch.mesh == MeshShape::Plane || batch.mesh == MeshShape::Quad) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    const MeshBuffers& mesh = meshes_[static_cast<std::size_t>(batch.mesh)];
    bindInstances(mesh, casterBuffer_, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    stats_.drawCalls += 1;
  }
  // Left on, the offset would shift the depth of the main pass as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws the sky as one triangle with no vertex data, so the shader has only the vertex index and
// the uniforms to place it. It relies on the less-or-equal depth test: on the far plane its depth
// equals the cleared value, and a strict test would reject it.
void Renderer::drawSky(const Camera& camera, const Sky& sky, const Sun& sun) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  setBlend(BlendMode::Opaque);
  sky_.use();
  // The inverse takes points on the screen back into the world, which gives the direction seen
  // through each pixel.
  sky_.set("uInverseViewProjection", glm::inverse(camera.viewProjectionMatrix()));
  sky_.set("uTopColor", sky.top);
  sky_.set("uHorizonColor", sky.horizon);
  sky_.set("uBottomColor", sky.bottom);
  sky_.set("uSunDirection", sun.towards);
  // Without a sun the direction is still the default, straight up, so the glow is set to black to
  // keep a false sun from showing there.
  sky_.set("uSunGlow", sun.light ? Vector3(1.0f, 0.95f, 0.85f) : Vector3(0, 0, 0));
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  stats_.drawCalls += 1;
  glDepthMask(GL_TRUE);
}

// Gathers the values shared by this camera's mesh programs. The sky's display colours are squared
// first, since lighting is added up in linear space.
Renderer::Lighting Renderer::lightingOf(const Camera& camera, const Sun& sun, const Sky& sky, bool shadows) const {
  // Shadow map texture coordinates and depth are the light's clip space moved into 0…1.
  const Matrix4 toTexture = glm::translate(Matrix4(1), Vector3(0.5f)) * glm::scale(Matrix4(1), Vector3(0.5f));
  const auto linear = [](const Vector3& display) { return toLinear({display.x, display.y, display.z, 1}); };
  Lighting lighting;
  lighting.viewProjection = camera.viewProjectionMatrix();
  // The scale acts first, then the shift: a clip coordinate of -1 becomes -0.5 and then 0, while 1
  // becomes 0.5 and then 1.
  lighting.shadowMatrix = toTexture * lightViewProjection_;
  lighting.eye = camera.transform().position();
  lighting.sunTowards = sun.towards;
  lighting.sunColor = sun.color;
  // Ambient light from the sky above and a darker bounce from below, so nothing goes black.
  lighting.skyAmbient = linear(sky.top) * 0.35f + linear(sky.horizon) * 0.35f;
  lighting.groundAmbient = linear(sky.bottom) * 0.6f;
  lighting.fogColor = linear(sky.horizon);
  // Holds the squared start and one over the difference of the squares, 900 and 1/7200, so fog can
  // be worked out from a squared distance without a root: 0 at 30, 1 at 90.
  lighting.fogRange = {fogStart * fogStart, 1 / (fogEnd * fogEnd - fogStart * fogStart)};
  lighting.shadows = shadows;
  return lighting;
}

void Renderer::setLighting(Program& program) const {
  program.set("uViewProjection", lighting_.viewProjection);
  program.set("uShadowMatrix", lighting_.shadowMatrix);
  program.set("uCameraPosition", lighting_.eye);
  program.set("uSunDirection", lighting_.sunTowards);
  program.set("uSunColor", lighting_.sunColor);
  program.set("uSkyAmbient", lighting_.skyAmbient);
  program.set("uGroundAmbient", lighting_.groundAmbient);
  program.set("uFogColor", lighting_.fogColor);
  program.set("uFogRange", lighting_.fogRange);
  // Samplers take the number of a texture unit: the shadow map is on 1, a batch's own texture on
  // 0. A program without one of them ignores the call.
  program.set("uShadowMap", 1);
  program.set("uMainTexture", 0);
}

// Sends the lights whose bits are set, packed from slot 0. A mask of binary 101 puts lights 0 and
// 2 into slots 0 and 1. The mask may have at most maximumPointLights bits set, or the arrays
// overflow. The program must already be in use, as the calls at the end write to the current one.
void Renderer::setPointLights(Program& program, std::uint32_t lights) const {
  Vector4 positions[maximumPointLights];
  Vector3 colors[maximumPointLights];
  int count = 0;
  for (std::size_t i = 0; i < drawList_.pointLights.size(); ++i) {
    if (!(lights & (1u << i))) continue;
    const Light& light = *drawList_.pointLights[i];
    // The fourth component is one over the range squared: for a range of 10 it is 0.01, and a
    // squared distance times it reaches 1 exactly at the range.
    positions[count] = Vector4(light.transform().position(), 1 / (light.range * light.range));
    colors[count] = toLinear(light.color) * light.intensity;
    ++count;
  }
  if (count == 0) return;
  glUniform4fv(program.location("uPointPosition"), count, &positions[0].x);
  glUniform3fv(program.location("uPointColor"), count, &colors[0].x);
}

// Chooses the program variant for a batch and makes it current. The number of bits in the light
// mask selects the variant, and setPointLights fills that many slots, so both must be given the
// same mask.
Program& Renderer::meshProgram(const Batch& batch) {
  MeshFeatures features;
  features.textured = batch.texture != nullptr;
  features.unlit = batch.unlit;
  features.shadows = lighting_.shadows;
  features.pointLights = std::popcount(batch.pointLights);
  bool firstInPass = false;
  Program& program = meshPrograms_.get(features, firstInPass);
  program.use();
  if (firstInPass) setLighting(program);
  return program;
}

void Renderer::setBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Transparent:
      glEnable(GL_BLEND);
      // Alpha gets its own factors so that it builds up as coverage: 0.5 drawn over 0.5 gives 0.5
      // + 0.5 * 0.5 = 0.75. With the colour factors it would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

// Walks the same batch list in both passes and draws only the batches that belong to this one, in
// list order. Blended batches still test depth but do not write it, so they cannot hide one
// another.
void Renderer::drawBatches(bool transparent) {
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  for (const Batch& batch : drawList_.batches) {
    if ((batch.blend != BlendMode::Opaque) != transparent) continue;
    setBlend(batch.blend);
    Program& program = meshProgram(batch);
    program.set("uTextureTransform", batch.textureTransform);
    setPointLights(program, batch.pointLights);
    if (batch.texture) {
      // The unit is chosen before textureOf, because a first upload binds the texture too and
      // would otherwise push the shadow map off unit 1.
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, textureOf(*batch.texture));
    }
    // Planes and quads are seen from both sides.
    if (batch.mesh == MeshShape::Plane || batch.mesh == MeshShape::Quad) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    const MeshBuffers& mesh = meshes_[static_cast<std::size_t>(batch.mesh)];
    bindInstances(mesh, instanceBuffer_, batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.count));
    stats_.drawCalls += 1;
    stats_.instances += static_cast<int>(batch.count);
  }
  glDepthMask(GL_TRUE);
}

void Renderer::useEffectProgram(Program& program, const Camera& camera) {
  program.use();
  program.set("uViewProjection", camera.viewProjectionMatrix());
  program.set("uMainTexture", 0);
}

void Renderer::bindEffectTexture(Program& program, const EffectDraw& draw) {
  // Without a texture, unit 0 keeps what an earlier draw bound, so this flag has to tell the
  // shader not to use it.
  program.set("uHasTexture", draw.texture ? 1 : 0);
  program.set("uTextureTransform", draw.textureTransform);
  if (draw.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureOf(*draw.texture));
  }
}

// Particles, trails and lines in one far-to-near order, so each blends over what lies behind it.
void Renderer::drawEffects(RenderWorld& world, const Camera& camera, const Frustum& view) {
  const Vector3 eye = camera.transform().position();
  // The clock goes in too, so that the list can be built for this moment.
  effectList_.build(world, eye, camera.transform().forward(), Time::timeAsDouble(), &view);
  if (effectList_.draws.empty()) return;
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // The vertices of every ribbon go up in one buffer, and each ribbon draw takes its own range of
  // it.
  if (!effectList_.ribbonVertices.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, ribbonVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectList_.ribbonVertices.size() * sizeof(RibbonVertex)),
                 effectList_.ribbonVertices.data(), GL_STREAM_DRAW);
  }
  const Program* current = nullptr;
  for (const EffectDraw& draw : effectList_.draws) {
    Program& program = draw.particles ? particle_ : ribbon_;
    // Uniforms stay with their program, so the camera's values are sent again only when the kind
    // of effect changes. The order by distance comes first, so particles and ribbons may alternate
    // and cause several switches.
    if (current != &program) {
      useEffectProgram(program, camera);
      if (draw.particles) {
        particle_.set("uCameraRight", camera.transform().right());
        particle_.set("uCameraUp", camera.transform().up());
        glBindVertexArray(particleVertexArray_);
      } else {
        glBindVertexArray(ribbonVertexArray_);
      }
      current = &program;
    }
    bindEffectTexture(program, draw);
    setBlend(draw.blend);
    if (draw.particles) {
      drawParticles(*draw.particles, camera);
    } else {
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first), static_cast<GLsizei>(draw.count));
      stats_.drawCalls += 1;
    }
  }
  stats_.ribbons += effectList_.ribbons;
  glDepthMask(GL_TRUE);
  setBlend(BlendMode::Opaque);
}

// Draws one system as camera-facing squares in a single instanced call. It needs particle_ in use
// and particleVertexArray_ bound, as drawEffects leaves them, because the uniform and the
// attribute pointers go to whatever is current.
void Renderer::drawParticles(const ParticleSystem& system, const Camera& camera) {
  const Vector3 eye = camera.transform().position();
  const Vector3 forward = camera.transform().forward();
  particleOrder_.clear();
  for (const Particle& particle : system.particles()) particleOrder_.push_back(&particle);
  // Adding gives the same sum in any order, so only the other blends pay for the sort.
  if (system.drawnBlend() != BlendMode::Additive)
    std::sort(particleOrder_.begin(), particleOrder_.end(), [&](const Particle* a, const Particle* b) {
      // Depth is measured along the view direction, not as straight distance, and the farthest
      // comes first.
      return glm::dot(a->position - eye, forward) > glm::dot(b->position - eye, forward);
    });
  particleData_.clear();
  for (const Particle* particle : particleOrder_) {
    const Color color = system.colorAt(*particle);
    // Nine floats for each particle: position and size, then colour, then rotation in radians. The
    // stride and offsets below depend on this order.
    particleData_.insert(particleData_.end(),
                         {particle->position.x, particle->position.y, particle->position.z, system.sizeAt(*particle),
                          color.r, color.g, color.b, color.a, glm::radians(particle->rotation)});
  }
  const Color tint = system.drawnMaterial().color();
  particle_.set("uTint", Vector4(tint.r, tint.g, tint.b, tint.a));
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)), particleData_.data(),
               GL_STREAM_DRAW);
  // With four-byte floats the stride is 36 bytes, and the three attributes start at bytes 0, 16
  // and 32.
  constexpr GLsizei stride = 9 * sizeof(float);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particleOrder_.size()));
  stats_.drawCalls += 1;
  stats_.particles += static_cast<int>(particleOrder_.size());
}

}  // namespace bh::gl
