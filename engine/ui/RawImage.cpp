/*
 * Draws one quad over the rect in the graphic's colour, with uvRect's corners as texture
 * coordinates; the setters mark the vertices dirty only when the value differs, so assigning the
 * same one again queues no rebuild.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
    t.Base<MaskableGraphic>().Field("texture", &RawImage::texture_).Field("uvRect", &RawImage::uvRect_);
}
REFLECT_TYPE(RawImage);

void RawImage::SetTexture(Texture* t) {
    if (texture_.get() == t) return;
    texture_ = t;
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    vh.AddRectQuad(r.min(), r.max(), Color32(color_), uvRect_.min(), uvRect_.max());
}

}  // namespace engine
