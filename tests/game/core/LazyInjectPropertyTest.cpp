/*
 * Checks when LazyInjectProperty looks a service up and how long it keeps the answer. The fixture
 * creates a controller and then wakes a ServicesScene container; the tests set the controller's
 * level by hand and read it through the property, before and after that level is replaced or
 * destroyed.
 */
#include "game/core/LazyInjectProperty.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "game/flow/modes/MazeGameMode.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace {

// Writes the inherited currentLevel_ directly, so a test can swap levels without playing through
// any.
class LevelController : public GameController {
public:
    void SetLevel(BaseGameLevel* level) { currentLevel_ = level; }
    static void Reflect(engine::TypeBuilder<LevelController>& t) { t.Base<GameController>(); }
};

class LazyInjectPropertyTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        controller = engine::GameObject::Create("Game")->AddComponent<LevelController>();
        testing_support::ServicesScene("Container").Wake();
    }
    BaseGameLevel* NewLevel(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<MazeGameMode>();
    }

    LevelController* controller = nullptr;
};

TEST_F(LazyInjectPropertyTest, RetriesWhileTheServiceIsMissingThenKeepsTheFirstAnswer) {
    LazyInjectProperty<BaseGameLevel> level;
    // This null must not be kept as the answer, or the read after SetLevel would still give null.
    EXPECT_EQ(level.GetOrInject(), nullptr);

    BaseGameLevel* first = NewLevel("Level1");
    controller->SetLevel(first);
    EXPECT_EQ(static_cast<BaseGameLevel*>(level), first);

    controller->SetLevel(NewLevel("Level2"));
    EXPECT_EQ(level.GetOrInject(), first);  // fixed to the level current at the first answer
}

TEST_F(LazyInjectPropertyTest, AResolvedServiceThatIsDestroyedReadsAsNothing) {
    LazyInjectProperty<BaseGameLevel> level;
    BaseGameLevel* first = NewLevel("Level1");
    controller->SetLevel(first);
    ASSERT_EQ(level.GetOrInject(), first);
    engine::DestroyImmediate(first->gameObject());
    // The property has already resolved to this level, so it must notice the destruction instead
    // of returning the old pointer.
    EXPECT_EQ(level.GetOrInject(), nullptr);
}

}  // namespace
