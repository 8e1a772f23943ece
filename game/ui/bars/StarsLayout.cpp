/*
 * Picks a set of poses by the number of stars and applies it to three fixed transforms. SetCount
 * names all three stars in each case, so none stays visible from an earlier, higher count. Show
 * does the work for one star.
 */
#include "game/ui/bars/StarsLayout.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"

void StarsLayout::Reflect(engine::TypeBuilder<StarsLayout>& t) {
    t.Field("stars1", &StarsLayout::stars1)
        .Field("stars2", &StarsLayout::stars2)
        .Field("stars3", &StarsLayout::stars3)
        .Field("oneStar1", &StarsLayout::oneStar1)
        .Field("twoStar1", &StarsLayout::twoStar1)
        .Field("twoStar2", &StarsLayout::twoStar2)
        .Field("threeStar1", &StarsLayout::threeStar1)
        .Field("threeStar2", &StarsLayout::threeStar2)
        .Field("threeStar3", &StarsLayout::threeStar3);
}
REFLECT_TYPE(StarsLayout);

// A null pose means hidden: the star's object is switched off and its transform left as it was. A
// star that is not set is skipped.
void StarsLayout::Show(engine::Transform* star, const TransformData* pose) {
    if (!star) return;
    star->gameObject()->SetActive(pose != nullptr);
    if (pose) TransformDataExtensions::SetTransformData(star, *pose);
}

void StarsLayout::SetCount(int count) {
    // A count of -1 is shown as 0 and 7 as 3, so the default case below stands for exactly three.
    switch (std::clamp(count, 0, 3)) {
        case 0:
            Show(stars1.get(), nullptr);
            Show(stars2.get(), nullptr);
            Show(stars3.get(), nullptr);
            break;
        case 1:
            Show(stars1.get(), &oneStar1);
            Show(stars2.get(), nullptr);
            Show(stars3.get(), nullptr);
            break;
        case 2:
            Show(stars1.get(), &twoStar1);
            Show(stars2.get(), &twoStar2);
            Show(stars3.get(), nullptr);
            break;
        default:
            Show(stars1.get(), &threeStar1);
            Show(stars2.get(), &threeStar2);
            Show(stars3.get(), &threeStar3);
            break;
    }
}
