/*
 * Stores values and textures as two short lists of id and value pairs, searched from the front.
 * Setting replaces an existing entry, so an id appears at most once in each list.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

// Floats, colours and vectors share this store, so setting a colour under an id replaces a float
// held there.
void MaterialPropertyBlock::Set(int id, Vector4 value) {
    for (auto& [key, v] : values_) {
        if (key == id) {
            v = value;
            return;
        }
    }
    values_.emplace_back(id, value);
}

void MaterialPropertyBlock::SetTexture(int id, Texture* texture) {
    for (auto& [key, t] : textures_) {
        if (key == id) {
            t = Ref<Texture>(texture);
            return;
        }
    }
    textures_.emplace_back(id, Ref<Texture>(texture));
}

// A missing id and a stored zero look the same here; HasValue or TryGetValue tells them apart.
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    Vector4 v;
    return TryGetValue(id, v) ? v : Vector4::zero();
}

Texture* MaterialPropertyBlock::GetTexture(int id) const {
    for (const auto& [key, t] : textures_)
        if (key == id) return t.get();
    return nullptr;
}

bool MaterialPropertyBlock::HasValue(int id) const {
    Vector4 ignored;
    return TryGetValue(id, ignored);
}

// Leaves out untouched when the id is missing.
bool MaterialPropertyBlock::TryGetValue(int id, Vector4& out) const {
    for (const auto& [key, v] : values_) {
        if (key == id) {
            out = v;
            return true;
        }
    }
    return false;
}

// Tests for the entry, not the pointer: an id set to a null texture still counts.
bool MaterialPropertyBlock::HasTexture(int id) const {
    return std::any_of(textures_.begin(), textures_.end(), [&](const auto& p) { return p.first == id; });
}

void MaterialPropertyBlock::Clear() {
    values_.clear();
    textures_.clear();
}

}  // namespace engine
