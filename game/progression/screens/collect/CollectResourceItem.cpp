/*
 * Fills one pooled row entry with icon, name and amount, and keeps these values beside the widgets
 * so the entry can be copied or doubled later. A missing widget is skipped, but its value is still
 * stored.
 */
#include "game/progression/screens/collect/CollectResourceItem.h"

#include "engine/core/Format.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/tweens/TweenAnimationBase.h"

REFLECT_TYPE(CollectResourceItem);

void CollectResourceItem::Reflect(engine::TypeBuilder<CollectResourceItem>& t) {
    t.Base<PoolableBehaviour>()
        .Field("icon", &CollectResourceItem::icon)
        .Field("countLabel", &CollectResourceItem::countLabel)
        .Field("format", &CollectResourceItem::format)
        .Field("nameLabel", &CollectResourceItem::nameLabel)
        .Field("tween", &CollectResourceItem::tween);
}

void CollectResourceItem::Init(engine::Texture* iconTexture, const std::string& name, int amount) {
    resIcon = iconTexture;
    resName = name;
    count = amount;
    SetCountText(amount);
    if (icon) icon->SetSprite(iconTexture);
    if (nameLabel) nameLabel->SetText(name);
}

void CollectResourceItem::Init(const CollectResourceItem& other) { Init(other.resIcon.get(), other.resName, other.count); }

// Changes the label only; the stored count stays, and DrawDouble works from that.
void CollectResourceItem::SetCountText(int c) {
    if (countLabel) countLabel->SetText(format.empty() ? std::to_string(c) : engine::Format(format, c));
}

void CollectResourceItem::DrawDouble() {
    // The stored count itself doubles: 25 becomes 50, and a second call would make it 100.
    count *= 2;
    SetCountText(count);
    if (tween) tween->Play();
}
