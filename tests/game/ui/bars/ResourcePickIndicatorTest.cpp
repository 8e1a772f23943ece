// The in-level pick column: badges that add up, expire on real time, make room for new ones
// and go back to their pool even when their hide animation never reports.
#include "game/ui/bars/ResourcePickIndicator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/AnimationCurve.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/ui/bars/ResourcePickElement.h"
#include "tests/game/ui/bars/BarsTestWorld.h"

namespace {

using engine::GameObject;
using R = ResourceType;
// At the default 60 frames per second, a life of 1 s is 60 frames, which the tests use to work out
// their frame counts.
constexpr float kLife = 1.0f;

class ResourcePickIndicatorTest : public bars_test::BarsTestWorld {
protected:
    void SetUp() override {
        BarsTestWorld::SetUp();
        // Only these four types have data. The test of types without data relies on Metall_1 being
        // absent.
        wallet.resourcesData = {{R::Coin, false, 1, {}, 0, 0}, {R::Gem, false, 10, {}, 0, 0},
                                {R::Wood_1, false, 1, {}, 0, 0}, {R::Energy, false, 1, {}, 0, 0}};
        auto* prefabObject = GameObject::Create("Badge");
        // Deactivated before its components are added, so the prefab itself doesn't wake as a
        // badge.
        prefabObject->SetActive(false);
        prefabObject->AddComponent<engine::RectTransform>();
        prefab = prefabObject->AddComponent<ResourcePickElement>();
        prefab->lifeTime = kLife;
        auto* label = GameObject::Create("Count");
        label->transform()->SetParent(prefabObject->transform(), false);
        prefab->countLable = label->AddComponent<engine::Text>();

        auto* go = GameObject::Create("Picks");
        go->AddComponent<engine::RectTransform>();
        indicator = go->AddComponent<ResourcePickIndicator>();
        indicator->resourcesStorage = &wallet;
        indicator->pickPrefab = prefab;
        indicator->maxElementsCount = 3;
        indicator->elementsOffset = {0, -50};
        // The slide runs from 0 to 1 over 0.25 s, about 15 frames.
        indicator->moveCurve = engine::AnimationCurve::Linear(0, 0, 0.25f, 1);
    }

    static std::string Label(const ResourcePickElement* element) { return element->countLable->text(); }

    ResourcesStorage wallet;
    ResourcePickElement* prefab = nullptr;
    ResourcePickIndicator* indicator = nullptr;
};

TEST_F(ResourcePickIndicatorTest, GainsOfOneResourceAddUpInOneBadgeThatLivesOn) {
    // The arguments are the type, the new total and the change.
    indicator->HandleResourceChange(R::Coin, 3, 3);
    ASSERT_EQ(indicator->Elements().size(), 1u);
    EXPECT_EQ(Label(indicator->Elements()[0]), "+ 3");
    // 48 frames, or 0.8 s, so the badge is still within its first life when the next gain comes.
    PausedFrames(static_cast<int>(kLife * 60 * 0.8f));
    // The label adds up the changes, 3 + 2 = 5. That it isn't the total shows in the expiry test,
    // where a total of 4 and a change of 1 give "+ 1".
    indicator->HandleResourceChange(R::Coin, 5, 2);
    ASSERT_EQ(indicator->Elements().size(), 1u);
    EXPECT_EQ(Label(indicator->Elements()[0]), "+ 5");
    // The second gain restarted its life: still shown past the first gain's end.
    PausedFrames(static_cast<int>(kLife * 60 * 0.5f));
    EXPECT_TRUE(indicator->Elements()[0]->IsActive());
}

TEST_F(ResourcePickIndicatorTest, LossesZeroChangesAndTypesWithoutDataShowNoBadge) {
    indicator->HandleResourceChange(R::Coin, 3, -2);
    indicator->HandleResourceChange(R::Coin, 3, 0);
    indicator->HandleResourceChange(R::Metall_1, 3, 3);
    EXPECT_TRUE(indicator->Elements().empty());
}

TEST_F(ResourcePickIndicatorTest, AnExpiredBadgeGoesBackToItsPoolWithoutItsHideAnimation) {
    indicator->HandleResourceChange(R::Coin, 3, 3);
    ResourcePickElement* first = indicator->Elements()[0];
    // Five frames beyond the life leave room for the expiry to be noticed.
    PausedFrames(static_cast<int>(kLife * 60) + 5);
    EXPECT_FALSE(first->IsActive());
    // A gain after the badge started hiding makes a new badge.
    indicator->HandleResourceChange(R::Coin, 4, 1);
    // The hiding badge stays in the list until it is back in its pool, so both are counted. The
    // new badge comes first.
    ASSERT_EQ(indicator->Elements().size(), 2u);
    EXPECT_EQ(Label(indicator->Elements()[0]), "+ 1");
    // Nothing here reports the end of the hide animation, so only the fallback time can return the
    // badge.
    PausedFrames(static_cast<int>(ResourcePickElement::HIDE_FALLBACK * 60) + 5);
    ASSERT_EQ(indicator->Elements().size(), 1u);
    EXPECT_FALSE(first->gameObject()->activeSelf());
}

TEST_F(ResourcePickIndicatorTest, AFourthBadgeHidesTheOldestAndTheOthersSlideIntoAColumn) {
    for (R type : {R::Coin, R::Gem, R::Wood_1, R::Energy}) indicator->HandleResourceChange(type, 1, 1);
    // The limit of 3 doesn't shorten the list at once: the badge pushed out stays in it while it
    // hides.
    ASSERT_EQ(indicator->Elements().size(), 4u);
    // New badges go to the front, so the first gain, Coin, is last and the one to give way.
    EXPECT_EQ(indicator->Elements()[3]->GetResourceType(), R::Coin);
    PausedFrames(2);
    EXPECT_FALSE(indicator->Elements()[3]->IsActive());
    EXPECT_TRUE(indicator->Elements()[2]->IsActive());
    // With the two frames above this is about 0.53 s: longer than the 0.25 s slide, but short of
    // the 1 s life, so the three badges are still there.
    PausedFrames(30);  // past the slide
    // Places count from the newest badge, at 0, -50 and -100.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(indicator->Elements()[i]->RectTransform()->anchoredPosition(), indicator->elementsOffset * float(i))
            << i;
}

TEST_F(ResourcePickIndicatorTest, DisablingPushesEveryBadgeBack) {
    indicator->HandleResourceChange(R::Coin, 1, 1);
    indicator->HandleResourceChange(R::Gem, 1, 1);
    // The pointers are taken now because disabling empties the list, and the pooled objects have
    // to be checked afterwards.
    ResourcePickElement* a = indicator->Elements()[0];
    ResourcePickElement* b = indicator->Elements()[1];
    indicator->gameObject()->SetActive(false);
    EXPECT_TRUE(indicator->Elements().empty());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

}  // namespace
