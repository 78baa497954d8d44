#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class SceneObject;

/// The next template id, unique across templates of every type in the process.
inline std::uint64_t NextTemplateId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

/// A recipe for an object tree. The builder fills the new root object (components,
/// children) and returns the root's component of type T, which `Scene::Create`
/// hands back. Lifecycle calls (`Created()`, `Enabled()`) wait until the whole
/// tree is built. A template's `Id` tells the object pool which instances match.
template <class T>
class Template {
 public:
  using Builder = std::function<T&(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Builder build) : name(std::move(name)), build(std::move(build)), id(NextId()) {}

  const std::string& Name() const { return name; }
  std::uint64_t Id() const { return id; }
  bool Valid() const { return static_cast<bool>(build); }
  T& Build(SceneObject& root) const { return build(root); }

 private:
  // One counter for templates of every type: the pool tells instances apart by id alone.
  static std::uint64_t NextId() { return NextTemplateId(); }
  std::string name;
  Builder build;
  std::uint64_t id = 0;
};

}  // namespace engine
