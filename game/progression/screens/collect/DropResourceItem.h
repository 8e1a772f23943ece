#pragma once
// The large card of one resource dropping out of the chest. Its hide waits for the card to
// arrive, sets "Hide", and the hide animation's end returns it to its pool. Without those
// animations it still arrives and goes back within bounded real time.
#include <string>

#include "engine/runtime/Routine.h"
#include "game/core/PoolableBehaviour.h"

class PositionLerper;
class UITextLocalization;
namespace engine {
class Animator;
class Image;
class Text;
class Texture;
class Transform;
}  // namespace engine

class DropResourceItem : public PoolableBehaviour {
public:
    static const int HIDE_ANIM_TRIGGER;
    // Real seconds a hide waits for the card to arrive, then for the hide animation's end.
    static constexpr float ARRIVAL_WAIT_LIMIT = 2.0f;
    static constexpr float HIDE_FALLBACK = 2.0f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> countLabel;
    std::string format;  // empty: plain decimal
    engine::Ref<UITextLocalization> nameLabel;
    engine::Ref<PositionLerper> positionLerper;
    engine::Ref<engine::Animator> animator;

    void Init(engine::Texture* resIcon, const std::string& resKey, int count, engine::Transform* from,
              engine::Transform* to);
    void PlayHideAnimation();
    void OnAnimationEnd();

    int Count() const { return count; }
    const std::string& ResName() const { return resName; }

    static void Reflect(engine::TypeBuilder<DropResourceItem>& t);

private:
    engine::Routine DelayedHide();

    engine::Ref<engine::Texture> resIcon;
    std::string resName;
    int count = 0;
};
