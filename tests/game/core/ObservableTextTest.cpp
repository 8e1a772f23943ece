/*
 * Counts OnChange notifications to check that SetText reports each write without comparing it with
 * the current text.
 */
#include "game/core/ObservableText.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class ObservableTextTest : public testing_support::TestWorld {};

TEST_F(ObservableTextTest, EveryWriteIsReportedEvenOfTheSameText) {
    auto* text = engine::GameObject::Create("Label")->AddComponent<ObservableText>();
    int changes = 0;
    text->OnChange.Subscribe([&] { ++changes; });
    text->SetText("a");
    // Skipping unchanged text would leave the count at 1 here.
    text->SetText("a");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(text->text(), "a");
}

}  // namespace
