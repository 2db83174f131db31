/*
 * Builds a GL program from a vertex and a fragment source and owns it until destruction. Both
 * stages go through Compile, then the constructor links them; FailureLog checks either step, and a
 * failure throws DesktopError with the driver's log after releasing what was made.
 */
#include "platform/desktop/gl_program.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_error.h"

namespace sl {

namespace {

// The driver's log when a shader's or a program's status is false; nothing
// when it is true. Shaders and programs ask the same two questions through
// functions of their own.
template <class GetIv, class GetLog>
std::optional<std::string> FailureLog(GLuint id, GLenum status, GetIv get_iv, GetLog get_log) {
  GLint ok = 0;
  get_iv(id, status, &ok);
  if (ok) return std::nullopt;
  GLint length = 0;
  get_iv(id, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so an empty log still reads as an ended string.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  get_log(id, length, nullptr, log.data());
  return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  if (const auto log = FailureLog(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog)) {
    glDeleteShader(shader);
    throw DesktopError(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                       " shader does not compile: " + *log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertex_source, const char* fragment_source,
                     const std::string& name) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source, name);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragment_source, name);
  } catch (...) {
    // Compile has freed its own shader; the vertex one is still ours to release.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are merely marked here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (const auto log = FailureLog(id_, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog)) {
    // A constructor that throws gets no destructor call, so the program is deleted here.
    glDeleteProgram(id_);
    throw DesktopError(name + " shaders do not link: " + *log);
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

}  // namespace sl
