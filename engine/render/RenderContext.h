#pragma once
// RenderContext: one camera's pass. Renderers hand it world-space triangles; it
// clips them at the near plane, drops back faces, projects them to the camera's
// pixels and, at the end, appends them to a DrawList sorted back to front. The camera's
// bend moves every vertex before it is viewed.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldBend.h"

namespace engine {

class Camera;
class Texture;

struct WorldVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv;  // texture coordinates, origin at the texture's bottom-left
};

// How a batch of triangles is drawn.
struct DrawStyle {
    const Texture* texture = nullptr;  // null: vertex colours only
    int sortingOrder = 0;              // higher draws later, over lower ones at any depth
    bool doubleSided = false;          // keep triangles seen from behind
};

class RenderContext {
public:
    void Begin(const Camera& camera);
    const Camera& camera() const { return *camera_; }
    // From the eye towards point; the view direction itself for orthographic cameras.
    Vector3 ViewDirection(Vector3 worldPoint) const;
    // World units per pixel at a world point (for widths given in pixels).
    float WorldUnitsPerPixel(Vector3 worldPoint) const;

    // Front faces wind clockwise as seen by the camera.
    void AddTriangle(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c, const DrawStyle& style);
    // Triangles given as three indices each into vertices.
    void AddMesh(const std::vector<WorldVertex>& vertices, const std::vector<int>& triangles, const DrawStyle& style);
    // Appends every triangle, back to front, clipped to the camera's pixel rect, and empties the pass.
    void End(DrawList& out);
    int triangleCount() const { return static_cast<int>(triangles_.size()); }

private:
    struct ViewVertex {
        Vector3 view;
        Color color;
        Vector2 uv;
    };
    struct ScreenTriangle {
        DrawVertex v[3];
        float depth;
        int sortingOrder;
        const Texture* texture;
    };
    void AddViewTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, const DrawStyle& style);
    DrawVertex Project(const ViewVertex& v) const;
    ViewVertex ToView(const WorldVertex& v) const;

    const Camera* camera_ = nullptr;
    Matrix4x4 worldToView_;
    Matrix4x4 projection_;
    Rect pixelRect_;
    float targetHeight_ = 0;
    float near_ = 0;
    float far_ = 0;
    bool orthographic_ = false;
    Vector3 eye_;
    Vector3 forward_;
    WorldBend bend_;
    std::vector<ScreenTriangle> triangles_;
    std::vector<uint32_t> order_;
    std::vector<ViewVertex> scratch_;
};

}  // namespace engine
