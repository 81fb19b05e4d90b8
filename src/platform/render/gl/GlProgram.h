#pragma once
// A linked GLSL program and its uniform locations. Private to the GL backend.
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/core/Math.h"

namespace bh::gl {

class Program {
public:
  // Throws std::runtime_error with the compiler's log when a stage does not build.
  Program(const char* name, const char* vertexSource, const char* fragmentSource);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void use() const { glUseProgram(id_); }
  GLint location(const char* uniform);

  void set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
  void set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
  void set(const char* uniform, const Vector2& value) { glUniform2f(location(uniform), value.x, value.y); }
  void set(const char* uniform, const Vector3& value) { glUniform3f(location(uniform), value.x, value.y, value.z); }
  void set(const char* uniform, const Vector4& value) {
    glUniform4f(location(uniform), value.x, value.y, value.z, value.w);
  }
  void set(const char* uniform, const Matrix4& value);

private:
  std::string name_;
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace bh::gl
