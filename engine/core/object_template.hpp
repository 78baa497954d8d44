#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
/// A template never changes once made, and its copies share one recipe: copying or
/// assigning one (a train taking its trail, a pooled object its effects) allocates nothing.
template <class T>
class Template {
 public:
  using Builder = std::function<T&(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Builder build)
      : recipe(std::make_shared<const Recipe>(Recipe{std::move(name), std::move(build), NextId()})) {}

  const std::string& Name() const { return recipe ? recipe->name : NoName(); }
  std::uint64_t Id() const { return recipe ? recipe->id : 0; }
  bool Valid() const { return recipe && static_cast<bool>(recipe->build); }
  T& Build(SceneObject& root) const {
    if (!recipe) throw std::bad_function_call();
    return recipe->build(root);
  }

 private:
  struct Recipe {
    std::string name;
    Builder build;
    std::uint64_t id = 0;
  };
  // One counter for templates of every type: the pool tells instances apart by id alone.
  static std::uint64_t NextId() { return NextTemplateId(); }
  static const std::string& NoName() {
    static const std::string empty;
    return empty;
  }
  std::shared_ptr<const Recipe> recipe;
};

}  // namespace engine
