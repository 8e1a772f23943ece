/*
 * Reveals a text by trimming its triangle list: ModifyMesh keeps the first drawSymbolIndex
 * letters, and Update moves that number on with UI time. ModifyMesh also takes maxIndex from the
 * untrimmed stream, so Update and FinishEffect first force any pending rebuild to get the current
 * text's count. A new drawSymbolIndex shows only after SetGraphicDirty has the mesh built again.
 */
#include "game/ui/text/TypeWritterTextEffect.h"

#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/controls/UITime.h"

void TypeWritterTextEffect::PlayEffect() {
    isPlaying = true;
    animationProgress = 0.0f;
}

void TypeWritterTextEffect::FinishEffect() {
    if (!isPlaying) return;
    isPlaying = false;
    RefreshLetterCount();
    drawSymbolIndex = maxIndex;
    SetGraphicDirty();
}

void TypeWritterTextEffect::Update() {
    if (!isPlaying) return;
    // A text changed since its last build (a new phrase) counts its letters before the step.
    RefreshLetterCount();
    // At 30 letters per second a 0.05 s frame adds 1.5, so the floor gives 1 letter, then 3.
    animationProgress += UITime::DeltaTime() * static_cast<float>(lettersPerSecond);
    const int letters = static_cast<int>(std::floor(animationProgress));
    if (letters != drawSymbolIndex) {
        drawSymbolIndex = letters;
        SetGraphicDirty();
        // Taken before the event, because a listener may destroy this object and its members can't
        // be read afterwards to find out.
        auto life = lifetime();
        OnType.Invoke();
        if (!life->alive) return;  // a listener closed the dialog for good
    }
    if (drawSymbolIndex >= maxIndex) isPlaying = false;
}

void TypeWritterTextEffect::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(stream_);
    maxIndex = static_cast<int>(stream_.size()) / VERT_PER_LETTER;
    // With 5 letters shown, 30 vertices are kept; a 20-letter text has 120. When nothing is to be
    // cut, the mesh stays as it came.
    const size_t kept = static_cast<size_t>(std::max(drawSymbolIndex, 0)) * VERT_PER_LETTER;
    if (kept >= stream_.size()) return;
    stream_.resize(kept);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream_);
}

void TypeWritterTextEffect::OnDisable() {
    FinishEffect();
    BaseMeshEffect::OnDisable();
}

void TypeWritterTextEffect::RefreshLetterCount() {
    engine::Graphic* text = graphic();
    if (!text) return;
    text->PrepareForRebuild();
    if (text->verticesDirty()) text->Rebuild();
}

void TypeWritterTextEffect::Reflect(engine::TypeBuilder<TypeWritterTextEffect>& t) {
    t.Base<engine::BaseMeshEffect>()
        .Field("OnType", &TypeWritterTextEffect::OnType)
        .Field("lettersPerSecond", &TypeWritterTextEffect::lettersPerSecond)
        .Method("PlayEffect", &TypeWritterTextEffect::PlayEffect)
        .Method("FinishEffect", &TypeWritterTextEffect::FinishEffect);
}

REFLECT_TYPE(TypeWritterTextEffect);
