#include "game/ui/screen/SafeAreaCompensator.h"

#include "engine/runtime/GameObject.h"
#include "game/ui/screen/SafeAreaFitter.h"

REFLECT_TYPE(SafeAreaCompensator);

namespace {
// Anchors closer than this span no height worth dividing by.
constexpr float kMinAnchorSpan = 1e-6f;
}  // namespace

void SafeAreaCompensator::Reflect(engine::TypeBuilder<SafeAreaCompensator>& t) {
    t.Base<engine::Behaviour>()
        .Field("safeAreaFitter", &SafeAreaCompensator::safeAreaFitter)
        .Field("compensationMode", &SafeAreaCompensator::compensationMode);
}

engine::RectTransform* SafeAreaCompensator::rect() {
    if (!rectTransform_) rectTransform_ = gameObject()->GetComponent<engine::RectTransform>();
    return rectTransform_;
}

void SafeAreaCompensator::OnEnable() {
    Refresh();
    if (SafeAreaFitter* fitter = safeAreaFitter.get())
        SubscribeWhileEnabled(fitter->Refreshed, &SafeAreaCompensator::Refresh);
}

void SafeAreaCompensator::Refresh() {
    engine::RectTransform* own = rect();
    if (!own) return;
    if (!isInitialized) {
        initOffsetMax = own->offsetMax();
        initAnchoredPosition = own->anchoredPosition();
        initSizeDelta_ = own->sizeDelta();
        isInitialized = true;
    }
    SafeAreaFitter* fitter = safeAreaFitter.get();
    engine::RectTransform* fitted = fitter ? fitter->rect() : nullptr;
    if (!fitted || compensationMode == SafeAreaCompensationMode::None) return;
    const float span = fitted->anchorMax().y - fitted->anchorMin().y;
    if (span < kMinAnchorSpan) return;
    // Setting the upper-right offset keeps the lower-left one, which the last refresh moved: back
    // to the recorded layout first, so every refresh gives what the first one gave.
    own->SetSizeDelta(initSizeDelta_);
    own->SetAnchoredPosition(initAnchoredPosition);
    const float fittedHeight = fitted->rect().height;
    const float fullHeight = fittedHeight / span;  // the height the fitter's anchors span in full
    if (compensationMode == SafeAreaCompensationMode::Bottom) {
        const float bottomInset = fullHeight * fitted->anchorMin().y;
        own->SetOffsetMax({initOffsetMax.x, initOffsetMax.y + bottomInset});
        own->SetAnchoredPosition({initAnchoredPosition.x, initAnchoredPosition.y - 0.5f * bottomInset});
    } else {
        own->SetOffsetMax({initOffsetMax.x, initOffsetMax.y + fullHeight - fittedHeight});
    }
}
