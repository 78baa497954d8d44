/*
 * Compiles and links a pair of shaders and passes values to their uniforms. The constructor does
 * all the work that can fail and throws on failure, so an object that exists holds a linked
 * program. Setters act on whichever program is in use, not on a given object, so Use must come
 * before Set.
 */
#include "engine/render/gl/shader_program.hpp"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// GLSL wants the version line ahead of everything else, so this is the first of the two source
// pieces.
constexpr const char* PREAMBLE = "#version 330 core\nprecision mediump float;\n";

// The reported length counts the closing null. At least one byte is kept, so an empty log still
// has a buffer.
std::string InfoLog(unsigned object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string programName, const char* vertexBody, const char* fragmentBody)
    : name(std::move(programName)) {
  const unsigned vs = Compile(GL_VERTEX_SHADER, vertexBody);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentBody);
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log must be read before the program is deleted. The delete is needed because a
    // constructor that throws never runs its destructor.
    const std::string log = InfoLog(program, true);
    glDeleteProgram(program);
    throw std::runtime_error("shader program '" + name + "' does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program); }

// Returns a compiled shader that the caller must delete; on failure it deletes the shader itself
// and throws.
unsigned ShaderProgram::Compile(unsigned kind, const char* body) const {
  const unsigned shader = glCreateShader(kind);
  const char* parts[2] = {PREAMBLE, body};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error("shader program '" + name + "': the " +
                             (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile: " + log);
  }
  return shader;
}

void ShaderProgram::Use() const { glUseProgram(program); }
int ShaderProgram::Location(const char* uniform) const { return glGetUniformLocation(program, uniform); }
void ShaderProgram::Set(int location, float value) { glUniform1f(location, value); }
void ShaderProgram::Set(int location, int value) { glUniform1i(location, value); }
void ShaderProgram::Set(int location, const glm::vec2& value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, const glm::vec3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(int location, const glm::vec4& value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
// glm stores matrices column by column as GL expects, hence no transpose.
void ShaderProgram::Set(int location, const glm::mat4& value) {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
