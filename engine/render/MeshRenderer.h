#pragma once
// MeshRenderer: draws the mesh of the object's MeshFilter with its first material,
// lit by the directional light unless the material is unlit.
#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    Mesh* mesh() const;

    // Culling asks for the box of every renderer every frame: keep the filter and the
    // box with what they came from, and look again only when one of those changed.
    struct BoundsSource {
        uint32_t components = 0;  // the object's components version
        uint32_t transform = 0;   // the transform's version
        uint64_t mesh = 0;        // instance id; 0 for none
        uint32_t meshRevision = 0;
        bool operator==(const BoundsSource&) const = default;
    };
    mutable MeshFilter* filter_ = nullptr;
    mutable uint32_t filterComponents_ = 0;
    mutable bool filterKnown_ = false;
    mutable BoundsSource boundsSource_;
    mutable bool boundsKnown_ = false;
    mutable Bounds bounds_;
};

}  // namespace engine
