#pragma once
// GLSL 3.30 core sources of the forward renderer. Private to the GL backend.
#include <string>

namespace bh::gl::shaders {

// Lit and unlit meshes, instanced: model matrix, colour and surface numbers per instance. Built
// with defines (see withDefines): TEXTURED, UNLIT, SHADOWS and POINT_LIGHTS (a count, 0 for none).
extern const char* const meshVertex;
extern const char* const meshFragment;
// Depth only, for the shadow map.
extern const char* const shadowVertex;
extern const char* const shadowFragment;
// A full-screen triangle painting the sky gradient behind everything.
extern const char* const skyVertex;
extern const char* const skyFragment;
// Camera-facing particle quads, instanced.
extern const char* const particleVertex;
extern const char* const particleFragment;
// Trails and lines: strips built on the CPU, already facing the camera.
extern const char* const ribbonVertex;
extern const char* const ribbonFragment;

// `source` with `defines` (whole "#define" lines) after its version line.
std::string withDefines(const char* source, const std::string& defines);

}  // namespace bh::gl::shaders
