/*
 * Lets a pooled instance report its own destruction, so the pool's counts and resting list stay
 * correct.
 */
#include "engine/pool/pooled_object.hpp"

#include "engine/pool/object_pool.hpp"

#include <utility>

namespace engine {

PooledObject::PooledObject(ObjectPool& owner, std::uint64_t id, Ref<Component> root)
    : pool(&owner), templateId(id), main(std::move(root)) {}

void PooledObject::Destroyed() { pool->Forget(*this); }

}  // namespace engine
