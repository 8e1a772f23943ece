#pragma once
// Image files (PNG, SVG, JPEG) as textures through SDL2_image. The loader is handed to Assets as
// the programme starts, so a sprite field can name "icons/play.svg"; a missing or bad file gives
// the stand-in, a magenta and black checker that shows on screen where the picture should be.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

class ImageFiles {
public:
    // Registers the loader for every image extension it reads (done at start-up; again: the same).
    static void Register();
    // The file's pixels; on failure the stand-in, with `error` naming the file and what is wrong.
    static std::unique_ptr<Texture> Load(const std::filesystem::path& file, std::string& error);
    // The 8x8 checker given for a file that cannot be read.
    static std::unique_ptr<Texture> MakeStandIn();
};

}  // namespace engine
