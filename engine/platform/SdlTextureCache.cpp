/*
 * Keeps SDL textures in a map keyed by the engine texture's address. Get creates and refreshes
 * them on demand, while Prune and Clear destroy them. The shared lifetime state in each entry
 * tells whether its texture still exists without touching the pointer used as key.
 */
#include "engine/platform/SdlTextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

void SdlTextureCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    // Runs before the switch because the copies belong to the old renderer.
    Clear();
    renderer_ = renderer;
}

SDL_Texture* SdlTextureCache::Get(const Texture* t) {
    if (!t || !renderer_ || t->width() == 0 || t->height() == 0) return nullptr;
    // Inserts an empty entry for a new texture; a failed creation below erases it again.
    Entry& e = entries_[t];
    // The same address may hold a newer texture once the old one is gone.
    if (e.texture && e.life != t->lifetime()) {
        SDL_DestroyTexture(e.texture);
        e = Entry{};
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        if (!e.texture) {
            Log::Error(std::string("Texture '") + t->name() + "' could not be created: " + SDL_GetError());
            entries_.erase(t);
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.life = t->lifetime();
    }
    if (e.revision != t->revision()) {
        // The pitch is the bytes in one row, at four per RGBA32 pixel.
        SDL_UpdateTexture(e.texture, nullptr, t->pixels().data(), t->width() * 4);
        e.revision = t->revision();
        ++uploads_;
    }
    return e.texture;
}

void SdlTextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.life && it->second.life->alive) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
}

void SdlTextureCache::Clear() {
    for (auto& [t, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

}  // namespace engine
