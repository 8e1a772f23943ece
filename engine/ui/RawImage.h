#pragma once
// RawImage: a whole texture (or the uvRect part of it) stretched over the rect.
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class RawImage : public MaskableGraphic {
public:
    Texture* texture() const { return texture_.get(); }
    void SetTexture(Texture* t);
    // The part shown, in uv units from the texture's bottom-left.
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);

    const Texture* mainTexture() const override { return texture_.get(); }

    static void Reflect(TypeBuilder<RawImage>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Ref<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
