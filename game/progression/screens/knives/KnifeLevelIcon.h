#pragma once
// A page of the knife card's strip: the knife's model as it looks at one level, tinted while
// that level's skin is still ahead of the knife, with a lock and the level that opens it.
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PoolableBehaviour.h"
#include "game/localization/UITextLocalization.h"
#include "game/progression/screens/knives/KnifeDataDependencyRoot.h"
#include "game/ui/effects/RectBlobEffect.h"

class KnifeData;

class KnifeLevelIcon : public PoolableBehaviour {
public:
    engine::Ref<engine::Transform> knifeRoot;  // the model's parent
    engine::Ref<RectBlobEffect> blobEffect;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> newSkinObject;        // not driven
    engine::Ref<UITextLocalization> unlockLevelLabel;     // {0}: the page's level, from 1
    engine::Ref<engine::Material> lockMaterial;

    // isNewSkin is not used.
    void Init(KnifeData* kd, uint8_t knifeLevel, bool isNewSkin, engine::RectTransform* blobRect);
    void Dispose();
    void Redraw();
    void SetModelTinted(bool locked);

    uint8_t KnifeLevel() const { return knifeLevel_; }
    uint8_t SkinLevel() const;
    engine::Transform* KnifeRoot() const { return knifeRoot.get(); }
    KnifeDataDependencyRoot* KnifeModel() const { return knifeModel_.get(); }

    static void Reflect(engine::TypeBuilder<KnifeLevelIcon>& t);

private:
    engine::Ref<KnifeDataDependencyRoot> knifeModel_;
    KnifeData* knifeData_ = nullptr;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers_;
    std::vector<engine::Ref<engine::Material>> defaultMaterials_;  // same order as meshRenderers_
    uint8_t knifeLevel_ = 0;
};
