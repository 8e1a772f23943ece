/*
 * Decodes image files through SDL_image into textures and registers that decoder with Assets
 * during static initialisation. A file passes from IMG_Load() to FromSurface(), which converts the
 * pixels to RGBA bytes. When a step fails, Load() gives back a checker texture and a message
 * instead of null, so its callers have something to draw.
 */
#include "engine/platform/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/runtime/Assets.h"

namespace engine {

namespace {

// Constant-initialised, so it is ready when kRegistered calls Register() before main.
constexpr const char* kExtensions[] = {".png", ".svg", ".jpg", ".jpeg"};

// Converts into a surface of its own and frees that one; the caller still owns the surface passed
// in.
std::unique_ptr<Texture> FromSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto texture = std::make_unique<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied one at a time because SDL may pad them: pitch can be larger than width * 4.
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->pixels().data() + y * row, src + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->MarkChanged();
    return texture;
}

// Every programme links the whole engine, so this runs in each as it starts (the game, the tests,
// the benchmarks and the tools alike), before anything loads a sprite.
const bool kRegistered = (ImageFiles::Register(), true);

}  // namespace

void ImageFiles::Register() {
    for (const char* extension : kExtensions)
        Assets::SetFileLoader(extension, [](const std::filesystem::path& file, std::string& error) -> std::unique_ptr<Object> {
            return Load(file, error);
        });
}

std::unique_ptr<Texture> ImageFiles::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": image file not found";
        return MakeStandIn();
    }
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    std::unique_ptr<Texture> texture;
    if (loaded) {
        texture = FromSurface(loaded);
        SDL_FreeSurface(loaded);
    }
    // texture is null both when decoding and when converting failed; loaded tells the two apart
    // for the message.
    if (!texture || texture->width() == 0 || texture->height() == 0) {
        error = file.string() + ": not a readable image: " + (loaded ? SDL_GetError() : IMG_GetError());
        return MakeStandIn();
    }
    return texture;
}

std::unique_ptr<Texture> ImageFiles::MakeStandIn() {
    auto texture = std::make_unique<Texture>(8, 8);
    // Halving x and y makes blocks of 2 x 2 pixels: (0,0) sums to 0, magenta; (2,0) to 1, black;
    // (2,2) to 2, magenta again.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color32{0, 0, 0, 255} : Color32{255, 0, 255, 255});
    texture->SetName("missing image");
    return texture;
}

}  // namespace engine
