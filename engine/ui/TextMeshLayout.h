#pragma once
// Lays out the world-space text of TextMesh with the interface's default font (DejaVu Sans,
// or the box font without it), so 3-D labels draw the same letters as the widgets.
namespace engine {

class TextMeshLayout {
public:
    // Installs the layout for every TextMesh; calling it again changes nothing.
    static void Install();
    // Glyphs are rasterised at this pixel size and scaled to the text's line height.
    static constexpr int RASTER_SIZE = 64;
};

}  // namespace engine
