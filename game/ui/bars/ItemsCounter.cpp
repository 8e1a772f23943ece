/*
 * Splits a row of slots at count: filled objects before it, empty ones from there up to maxCount.
 */
#include "game/ui/bars/ItemsCounter.h"

void ItemsCounter::Reflect(engine::TypeBuilder<ItemsCounter>& t) {
    t.Field("items", &ItemsCounter::items).Field("emptyItems", &ItemsCounter::emptyItems);
}
REFLECT_TYPE(ItemsCounter);

void ItemsCounter::SetCount(int count, int maxCount) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->SetActive(static_cast<int>(i) < count);
    for (size_t i = 0; i < emptyItems.size(); ++i) {
        int index = static_cast<int>(i);
        // With count 2 and maxCount 4, empty slots 2 and 3 show.
        if (emptyItems[i]) emptyItems[i]->SetActive(count <= index && index < maxCount);
    }
}
