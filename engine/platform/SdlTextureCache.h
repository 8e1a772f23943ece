#pragma once
// SdlTextureCache: the renderer's copy of each Texture, uploaded again only when
// the texture's revision changes and freed once the texture is gone.
#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class Texture;

class SdlTextureCache {
public:
    ~SdlTextureCache() { Clear(); }
    // Textures belong to one renderer; changing it drops every copy.
    void SetRenderer(SDL_Renderer* renderer);
    // The renderer's texture for t, uploading it when new or changed; null for null or empty.
    SDL_Texture* Get(const Texture* t);
    // Frees the copies of textures that no longer exist.
    void Prune();
    void Clear();
    int uploadCount() const { return uploads_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::shared_ptr<ObjectState> life;
        SDL_Texture* texture = nullptr;
        uint32_t revision = 0;
    };
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<const Texture*, Entry> entries_;
    int uploads_ = 0;
};

}  // namespace engine
