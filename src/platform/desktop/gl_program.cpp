/*
 * Builds a GL program from vertex and fragment source, or throws a DesktopError carrying the
 * driver's log. The constructor compiles both stages, links them and keeps only the program; on
 * failure it frees what it made itself.
 */
#include "platform/desktop/gl_program.h"

#include <vector>

#include "platform/desktop/desktop_error.h"

namespace sl {

namespace {

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so the text is terminated even when the driver reports an empty
    // log.
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw DesktopError(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                       " shader does not compile: " + log.data());
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertex_source, const char* fragment_source,
                     const std::string& name) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source, name);
  GLuint fs = 0;
  // The destructor does not run when a constructor throws, so the vertex shader must be freed by
  // hand.
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragment_source, name);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
    glGetProgramInfoLog(id_, length, nullptr, log.data());
    glDeleteProgram(id_);
    throw DesktopError(name + " shaders do not link: " + log.data());
  }
}

GlProgram::~GlProgram() {
  glDeleteProgram(id_);
}

}  // namespace sl
