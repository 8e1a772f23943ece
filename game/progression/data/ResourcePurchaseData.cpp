/*
 * Registers a resource pack's icon, price and contents on top of the base asset's own fields.
 */
#include "game/progression/data/ResourcePurchaseData.h"

REFLECT_TYPE(ResourcePurchaseData);

void ResourcePurchaseData::Reflect(engine::TypeBuilder<ResourcePurchaseData>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("icon", &ResourcePurchaseData::icon)
        .Field("price", &ResourcePurchaseData::price)
        .Field("resources", &ResourcePurchaseData::resources);
}
