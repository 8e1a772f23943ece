#pragma once
// A resource pack: pay `price`, receive `resources`. Packs have no timer.
#include <vector>

#include "engine/render/Texture.h"
#include "engine/runtime/ScriptableObject.h"
#include "game/progression/data/ResourceValue.h"

class ResourcePurchaseData : public engine::ScriptableObject {
public:
    engine::Ref<engine::Texture> icon;
    ResourceValue price;
    std::vector<ResourceValue> resources;  // what the pack pays

    engine::Texture* Icon() const { return icon.get(); }
    const ResourceValue& Price() const { return price; }
    const std::vector<ResourceValue>& Resources() const { return resources; }

    static void Reflect(engine::TypeBuilder<ResourcePurchaseData>& t);
};
