/*
 * Builds a GLSL program from a vertex and a fragment source and hands out its uniform locations by
 * name. A stage that fails to compile, or a link that fails, throws with GL's log, so a
 * constructed object holds a linked program. The setters write to whichever program is current, so
 * use() must come before them.
 */
#include "platform/render/gl/GlProgram.h"

#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>

namespace bh::gl {
namespace {

GLuint compile(const std::string& name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048];
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    glDeleteShader(shader);
    throw std::runtime_error("The shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + text);
  }
  return shader;
}

}  // namespace

Program::Program(const char* name, const char* vertexSource, const char* fragmentSource) : name_(name) {
  const GLuint vertex = compile(name_, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Attached shaders are only marked here; GL frees them when the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048];
    glGetProgramInfoLog(id_, sizeof text, nullptr, text);
    // A constructor that throws gets no destructor call, so the program is deleted by hand.
    glDeleteProgram(id_);
    throw std::runtime_error("The shader " + name_ + " does not link: " + text);
  }
}

Program::~Program() { glDeleteProgram(id_); }

GLint Program::location(const char* uniform) {
  auto found = locations_.find(uniform);
  if (found != locations_.end()) return found->second;
  const GLint at = glGetUniformLocation(id_, uniform);
  // An unknown name gives -1, which is cached too; glUniform calls ignore that location.
  locations_.emplace(uniform, at);
  return at;
}

void Program::set(const char* uniform, const Matrix4& value) {
  glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace bh::gl
