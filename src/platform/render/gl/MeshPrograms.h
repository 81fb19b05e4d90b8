#pragma once
// The mesh shader's variants, each compiled on first use. A software rasterizer pays for both sides
// of a branch, so every feature set is a program of its own. Private to the GL backend.
#include <memory>
#include <unordered_map>

#include "platform/render/gl/GlProgram.h"

namespace bh::gl {

struct MeshFeatures {
  bool textured = false;
  bool unlit = false;
  bool shadows = false;
  int pointLights = 0;
};

class MeshPrograms {
public:
  // The program for `features`; `firstInPass` tells whether it was handed out since newPass(), so
  // that the per-camera uniforms are set once per camera.
  Program& get(MeshFeatures features, bool& firstInPass);
  void newPass() { ++pass_; }

private:
  struct Entry {
    std::unique_ptr<Program> program;
    unsigned pass = 0;
  };
  std::unordered_map<int, Entry> entries_;
  unsigned pass_ = 1;
};

}  // namespace bh::gl
