/*
 * Checks that a label shows a different key from a shuffled list each time its object is enabled.
 * The fixture wakes the services first, then builds an inactive object holding the text, its
 * localizer and the random picker, so that a test can set the keys before the first enabling. The
 * manager has no table, so a key appears as its own text.
 */
#include "game/localization/UIRandomTextLocalization.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/localization/LocalizationManager.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace {

class UIRandomTextLocalizationTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // A fixed seed makes the shuffle the same on each run.
        engine::Random::InitState(3);
        testing_support::ServicesScene services("Services");
        services.Add<LocalizationManager>();
        services.Wake();
        label = engine::GameObject::Create("Hint");
        label->SetActive(false);
        label->AddComponent<engine::Text>()->SetText("old");
        localization = label->AddComponent<UITextLocalization>();
        // Upper-casing is switched off so that the shown text can be compared with the keys
        // directly.
        localization->toUpperCase = false;
        random = label->AddComponent<UIRandomTextLocalization>();
        random->textLabel = localization;
    }
    std::string Shown() { return label->GetComponent<engine::Text>()->text(); }
    void Reenable() {
        label->SetActive(false);
        label->SetActive(true);
    }

    engine::GameObject* label = nullptr;
    UITextLocalization* localization = nullptr;
    UIRandomTextLocalization* random = nullptr;
};

TEST_F(UIRandomTextLocalizationTest, EachEnablingShowsTheNextShuffledKey) {
    random->keys = {"a", "b", "c"};
    label->SetActive(true);
    // The keys are shuffled in place, so the copy is taken after enabling. Showing starts at entry
    // 1, goes on to 2 and wraps to 0; later enablings must keep this order.
    std::vector<std::string> shuffled = random->keys;
    EXPECT_EQ(Shown(), shuffled[1]);
    Reenable();
    EXPECT_EQ(Shown(), shuffled[2]);
    Reenable();
    EXPECT_EQ(Shown(), shuffled[0]);
}

TEST_F(UIRandomTextLocalizationTest, OneKeyShowsEveryTime) {
    random->keys = {"only"};
    label->SetActive(true);
    EXPECT_EQ(Shown(), "only");
    Reenable();
    EXPECT_EQ(Shown(), "only");
}

TEST_F(UIRandomTextLocalizationTest, NoKeysShowAnEmptyText) {
    // The empty list must clear the "old" text set up by the fixture and not leave it standing.
    label->SetActive(true);
    EXPECT_EQ(Shown(), "");
}

}  // namespace
