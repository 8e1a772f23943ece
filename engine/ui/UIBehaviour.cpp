/*
 * Gives canvas components their rect and canvas lookups, and makes sure on Awake that their object
 * has a RectTransform.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIBehaviour::Reflect(TypeBuilder<UIBehaviour>& t) { t.Base<Behaviour>(); }

RectTransform* UIBehaviour::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

Canvas* UIBehaviour::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr; }

void UIBehaviour::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* EnsureRectTransform(GameObject* go) {
    if (!go) return nullptr;
    // An existing RectTransform is returned as it is, so repeated calls add nothing.
    if (auto* rt = ComponentCast<RectTransform>(go->transform())) return rt;
    return go->AddComponent<RectTransform>();
}

}  // namespace engine
