#pragma once
// A linked OpenGL shader program and its uniforms by name.

#include <string>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

namespace sl {

class GlProgram {
 public:
  // Throws DesktopError with the compiler's log when a stage does not build.
  GlProgram(const char* vertex_source, const char* fragment_source, const std::string& name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
};

}  // namespace sl
