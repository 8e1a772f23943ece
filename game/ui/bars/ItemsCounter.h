#pragma once
// A count as a row of objects: the first count items shown, and, when there are
// empty items, the places from count up to the maximum shown empty.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

class ItemsCounter : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> items;
    std::vector<engine::Ref<engine::GameObject>> emptyItems;

    void SetCount(int count, int maxCount);

    static void Reflect(engine::TypeBuilder<ItemsCounter>& t);
};
