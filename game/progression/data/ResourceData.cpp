/*
 * Registers the tuning fields of a resource type under their names; the strings must match the
 * keys used in the data, odd spellings included.
 */
#include "game/progression/data/ResourceData.h"

void ResourceData::Reflect(engine::TypeBuilder<ResourceData>& t) {
    t.Field("type", &ResourceData::type)
        .Field("canGetInShop", &ResourceData::canGetInShop)
        .Field("changeRate", &ResourceData::changeRate)
        .Field("physicalPrafab", &ResourceData::physicalPrafab)
        .Field("icon", &ResourceData::icon)
        .Field("maxCount", &ResourceData::maxCount)
        .Field("defaultCount", &ResourceData::defaultCount);
}
