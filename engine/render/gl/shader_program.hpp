#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

/// A linked vertex + fragment program. The sources are GLSL ES 3.00 bodies without the
/// version line; the right one for the context ("#version 330 core" on the desktop) is
/// put in front. Deleted with the object.
class ShaderProgram {
 public:
  /// Throws std::runtime_error naming the program and quoting the driver's log.
  ShaderProgram(std::string name, const char* vertexBody, const char* fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  /// The location of a uniform (-1 when the program has none of that name: setting it does nothing).
  int Location(const char* uniform) const;

  static void Set(int location, float value);
  static void Set(int location, int value);
  static void Set(int location, const glm::vec2& value);
  static void Set(int location, const glm::vec3& value);
  static void Set(int location, const glm::vec4& value);
  static void Set(int location, const glm::mat4& value);

 private:
  unsigned Compile(unsigned kind, const char* body) const;
  std::string name;
  unsigned program = 0;
};

}  // namespace engine
