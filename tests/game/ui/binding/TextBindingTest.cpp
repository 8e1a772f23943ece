/*
 * Checks that a label follows an observable string in a data context, from the first subscription
 * to the teardown. The fixture puts the context and its provider on one object; Bind then builds a
 * separate label object and activates it once its binding is configured. The tests drive this
 * chain from the data end, by setting a value or feeding a key, and read the outcome from the
 * label's text, the subscriber count of the value or the log.
 */
#include "game/ui/binding/TextBinding.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/ui/binding/DataContext.h"
#include "tests/support/TestWorld.h"

namespace {

// The provider a scene set-up supplies: it hands out the data context on its object.
class ContextProvider : public engine::Behaviour, public IDataContextProvider {
public:
    engine::Object* GetDataContext() override { return GetComponent<DataContext>(); }
    static void Reflect(engine::TypeBuilder<ContextProvider>& t) { t.Base<engine::Behaviour>(); }
};

class TextBindingTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* source = engine::GameObject::Create("Source");
        context = source->AddComponent<DataContext>();
        provider = source->AddComponent<ContextProvider>();
    }
    TextBinding* Bind(const std::string& path) {
        auto* go = engine::GameObject::Create("Label");
        // The object is off while it is put together, so that provider and path are set by the
        // time activation lets the binding use them.
        go->SetActive(false);
        label = go->AddComponent<engine::Text>();
        auto* binding = go->AddComponent<TextBinding>();
        binding->contextProviderObject = provider;
        binding->path = path;
        go->SetActive(true);
        return binding;
    }

    DataContext* context = nullptr;
    ContextProvider* provider = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(TextBindingTest, ShowsAValueOnlyAfterItsFirstChange) {
    Bind("someText");
    EXPECT_EQ(label->text(), "");
    context->someText.SetValue("hello");
    EXPECT_EQ(label->text(), "hello");
}

TEST_F(TextBindingTest, EnablingAgainKeepsOneSubscriptionThatFollowsAlsoWhileDisabled) {
    TextBinding* binding = Bind("someText");
    for (int i = 0; i < 3; ++i) {
        binding->SetEnabled(false);
        binding->SetEnabled(true);
    }
    // Bind subscribes once; if each of the three enables subscribed again, the count here would be
    // 4.
    EXPECT_EQ(context->someText.Changed.Count(), 1u);
    binding->SetEnabled(false);
    context->someText.SetValue("while disabled");
    EXPECT_EQ(label->text(), "while disabled");
}

TEST_F(TextBindingTest, SubscriptionsEndWithTheBinding) {
    TextBinding* binding = Bind("someText");
    binding->SetEnabled(false);
    binding->SetEnabled(true);
    engine::DestroyImmediate(binding->gameObject());
    EXPECT_EQ(context->someText.Changed.Count(), 0u);
    context->someText.SetValue("after");  // nothing left to call
}

TEST_F(TextBindingTest, AValueThatIsNotTextIsRefused) {
    Bind("asd");
    context->asd.SetValue(7);
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not text"));
}

TEST_F(TextBindingTest, AnUnknownPathIsReported) {
    Bind("nothing");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no observable field 'nothing'"));
}

TEST_F(TextBindingTest, TheSampleContextTakesNewValuesOnTheBKey) {
    Bind("someText");
    // The seed is fixed before the frame, so the values drawn on the key are the same in every run
    // and an exact 0 can be expected below.
    engine::Random::InitState(11);
    engine::Input::QueueEvent(engine::InputEvent::Key(engine::InputEventType::KeyDown, engine::KeyCode::B));
    Frame();
    EXPECT_EQ(context->asd.Value(), 0);
    // A search from position 0 backwards can match only at the start, so this checks the prefix
    // and leaves the random tail open.
    EXPECT_EQ(label->text().rfind("Random value string ", 0), 0u);
}

}  // namespace
