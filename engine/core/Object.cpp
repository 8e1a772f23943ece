/*
 * Gives each object an id from an atomic counter starting at 1 and a shared flag that its
 * destructor clears for the handles.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : id_(nextId++), state_(std::make_shared<ObjectState>()) {}
Object::Object(std::string name) : Object() { name_ = std::move(name); }
Object::~Object() { state_->alive = false; }

}  // namespace engine
