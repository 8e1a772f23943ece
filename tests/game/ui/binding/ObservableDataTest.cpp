/*
 * Checks a value holder that tells its listeners about real changes only. SetValue compares first,
 * then stores, then raises Changed with the new value. Listeners subscribe directly, or boxed with
 * an owner whose end also ends the subscription.
 */
#include "game/ui/binding/ObservableData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ObservableDataTest, AnEqualValueRaisesNothingAndANewOneIsStoredFirst) {
    ObservableData<int> value(5);
    std::vector<int> heard, read;
    value.Changed.Subscribe([&](const int& v) {
        heard.push_back(v);
        // Reading the holder from inside the callback shows the order: 6 is already stored when
        // the listener hears of it.
        read.push_back(value.Value());
    });
    value.SetValue(5);
    EXPECT_TRUE(heard.empty());
    value.SetValue(6);
    EXPECT_EQ(heard, std::vector<int>{6});
    EXPECT_EQ(read, std::vector<int>{6});
}

TEST(ObservableDataTest, EmptyReferencesAreEqualAndAnEmptyAndAFullOneAreNot) {
    ObservableData<std::shared_ptr<int>> value(nullptr);
    int changes = 0;
    value.Changed.Subscribe([&](const std::shared_ptr<int>&) { ++changes; });
    value.SetValue(nullptr);
    EXPECT_EQ(changes, 0);
    value.SetValue(std::make_shared<int>(1));
    EXPECT_EQ(changes, 1);
    // Going from full to empty counts as a change, just like the way there.
    value.SetValue(nullptr);
    EXPECT_EQ(changes, 2);
}

TEST(ObservableDataTest, BoxedListenersEndWithTheirOwner) {
    ObservableData<std::string> text("sdf");
    std::vector<std::string> heard;
    auto owner = std::make_unique<engine::Object>("Owner");
    text.SubscribeBoxed(owner.get(),
                        [&](const std::any& v) { heard.push_back(std::any_cast<std::string>(v)); });
    text.SetValue("one");
    owner.reset();
    text.SetValue("two");
    EXPECT_EQ(heard, std::vector<std::string>{"one"});
    // The dead owner's listener is not merely skipped but removed from the event.
    EXPECT_EQ(text.Changed.Count(), 0u);
}

}  // namespace
