/*
 * Packs a feature set into an integer key and looks it up in a cache, compiling both mesh sources
 * with the same defines on a miss, so that their interfaces match.
 */
#include "platform/render/gl/MeshPrograms.h"

#include <string>

#include "platform/render/gl/GlShaderSources.h"

namespace bh::gl {
namespace {

std::string definesOf(const MeshFeatures& features) {
  std::string defines;
  if (features.textured) defines += "#define TEXTURED\n";
  if (features.unlit) defines += "#define UNLIT\n";
  if (features.shadows) defines += "#define SHADOWS\n";
  return defines + "#define POINT_LIGHTS " + std::to_string(features.pointLights) + "\n";
}

}  // namespace

Program& MeshPrograms::get(MeshFeatures features, bool& firstInPass) {
  // Unlit surfaces take no light, so they share one program per texturing.
  if (features.unlit) {
    features.shadows = false;
    features.pointLights = 0;
  }
  // The light count sits above three flag bits, so keys never collide: two lights, shadows and a
  // texture give 16 + 4 + 1 = 21.
  const int key = (features.pointLights << 3) | (features.shadows << 2) | (features.unlit << 1) | features.textured;
  Entry& entry = entries_[key];
  if (!entry.program) {
    const std::string defines = definesOf(features);
    const std::string name = std::string(features.unlit ? "Unlit" : "Standard") + " (" + std::to_string(key) + ")";
    entry.program = std::make_unique<Program>(name.c_str(), shaders::withDefines(shaders::meshVertex, defines).c_str(),
                                              shaders::withDefines(shaders::meshFragment, defines).c_str());
  }
  // A new entry has pass 0 while pass_ starts at 1, so a program just compiled reports true.
  firstInPass = entry.pass != pass_;
  entry.pass = pass_;
  return *entry.program;
}

}  // namespace bh::gl
