/*
 * Turns the eased value that SinBaseTween supplies each frame into a canvas group's alpha.
 */
#include "game/ui/tweens/SinCanvasAlphaTween.h"

#include "engine/core/Mathf.h"
#include "engine/ui/CanvasGroup.h"

// With a1 = 0.2 and a2 = 1, v = 0.5 gives 0.6. Play and stop pass 0, which gives a1.
void SinCanvasAlphaTween::UpdateValue(float v) {
    if (canvasGroup) canvasGroup->SetAlpha(engine::Mathf::Lerp(a1, a2, v));
}

void SinCanvasAlphaTween::Reflect(engine::TypeBuilder<SinCanvasAlphaTween>& t) {
    t.Base<SinBaseTween>()
        .Field("a1", &SinCanvasAlphaTween::a1)
        .Field("a2", &SinCanvasAlphaTween::a2)
        .Field("canvasGroup", &SinCanvasAlphaTween::canvasGroup);
}

REFLECT_TYPE(SinCanvasAlphaTween);
