#pragma once
// One badge of the in-level pick column: a plus sign and the amount of one resource gained. It
// lives for lifeTime seconds of real time, longer while gains keep coming, then plays "Hide";
// the hide animation returns it to its pool, or HIDE_FALLBACK seconds later it goes anyway.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/runtime/Routine.h"
#include "game/core/IPoolable.h"
#include "game/progression/data/ResourceType.h"
#include "game/ui/effects/RectTransformBehaviour.h"

class MultipleGraphicsAlpha;
namespace engine {
class Animator;
class Image;
class Text;
class Texture;
}  // namespace engine

class ResourcePickElement : public RectTransformBehaviour, public IPoolable {
public:
    static const int HIDE_ANIM_TRIGGER;
    static const int CHANGE_ANIM_TRIGGER;
    static constexpr const char* COUNT_FORMAT = "+ {0}";
    static constexpr float HIDE_FALLBACK = 2.0f;

    engine::Event<ResourcePickElement*> PushedToPool;

    // Set in the editor.
    engine::Ref<engine::Animator> animator;
    float lifeTime = 1.5f;
    engine::Ref<MultipleGraphicsAlpha> alphaSetter;
    engine::Ref<engine::Text> countLable;
    engine::Ref<engine::Image> resourceIcon;

    ResourceType GetResourceType() const { return mResourceType; }
    int Count() const { return resCounter; }
    bool IsActive() const { return isActive_; }

    void Init(ResourceType resourceType, int count, engine::Texture* icon);
    void AddCount(int count);
    // Hides on its next frame.
    void ForceSpendLife() { lifeTimeTimer = 0.0f; }
    void PushToPool();

    uint64_t PoolId() const override { return poolId_; }
    void SetPoolId(uint64_t id) override { poolId_ = id; }

    static void Reflect(engine::TypeBuilder<ResourcePickElement>& t);

private:
    engine::Routine Life();

    ResourceType mResourceType = ResourceType::None;
    int resCounter = 0;
    float lifeTimeTimer = 0.0f;
    bool isActive_ = false;
    uint64_t poolId_ = 0;
};
