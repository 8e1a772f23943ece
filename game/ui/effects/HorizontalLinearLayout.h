#pragma once
// Spreads its children evenly across its own width, the first on the left edge and the last on
// the right edge (a single child on the left edge). It sets local positions when the layout
// asks for its input; the layout's placing calls do nothing.
#include <vector>

#include "engine/ui/LayoutGroup.h"

class HorizontalLinearLayout : public engine::LayoutGroup {
public:
    void CalculateChildPositions();

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<HorizontalLinearLayout>& t);

private:
    std::vector<engine::RectTransform*> children;  // reused by every pass
};
