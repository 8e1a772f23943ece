#pragma once
// One resource in the small row of everything received.
#include <string>

#include "game/core/PoolableBehaviour.h"

class TweenAnimationBase;
namespace engine {
class Image;
class Text;
class Texture;
}  // namespace engine

class CollectResourceItem : public PoolableBehaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> countLabel;
    std::string format;  // empty: plain decimal
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<TweenAnimationBase> tween;

    void Init(engine::Texture* resIcon, const std::string& resName, int count);
    void Init(const CollectResourceItem& other);
    void SetCountText(int c);
    // The doubled reward: twice the count, shown with the tween.
    void DrawDouble();

    int Count() const { return count; }
    const std::string& ResName() const { return resName; }

    static void Reflect(engine::TypeBuilder<CollectResourceItem>& t);

private:
    engine::Ref<engine::Texture> resIcon;
    std::string resName;
    int count = 0;
};
