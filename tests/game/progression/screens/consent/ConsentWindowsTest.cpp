/*
 * Drives the window that asks for consent and the one that reviews it, from Open to the button
 * press, and checks the pages opened, the consent stored and the subscriptions left behind. A link
 * click passes through the application controller to an external program, which leaves the address
 * in a file that Opened waits for. The time zone, config, clock source and opener program belong
 * to the whole process, so SetUp puts them in place before the services wake and TearDown restores
 * or resets them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/ApplicationController.h"
#include "game/core/DIContainer.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/UITextLocalization.h"
#include "game/progression/screens/consent/AcceptGDPRWindow.h"
#include "game/progression/screens/consent/ConsentWindow.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// Both consent windows on the main scene's application controller, with the legal pages set in
// the config, a table holding the consent text, UTC as the local zone and links opened by a
// script that records them.
class ConsentWindowsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // When TZ is not set, oldZone stays empty, which tells TearDown to unset it again.
        if (const char* zone = std::getenv("TZ")) oldZone = zone;
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        // A fixed time lets the tests compare the stored acceptance time and the displayed text
        // exactly.
        engine::Clock::SetSource([] { return engine::DateTime(2026, 3, 1, 10, 20, 30); });
        engine::Config::Clear();
        engine::Config::Set(ApplicationController::POLICY_URL_SETTING, "https://example.com/policy");
        engine::Config::Set(ApplicationController::TERMS_URL_SETTING, "https://example.com/terms");
        // The script writes to a .part file and then renames it. A rename within one folder
        // happens in one step, so a reader that sees link.txt finds it complete.
        const auto script = dir.WriteProgram("opener.sh", "#!/bin/sh\necho \"$1\" > '" + out.string() +
                                                              ".part'\nmv '" + out.string() + ".part' '" +
                                                              out.string() + "'\n");
        engine::Device::SetOpenerProgram(script.string());

        // In the consent text, {0} takes the date and {1} the time of the acceptance.
        table.ParseText("Key,English\nconsent,Given {0} at {1}\n");
        testing_support::ServicesScene main("Main");
        application = main.Add<ApplicationController>();
        auto* localization = main.Add<LocalizationManager>();
        localization->localeFile = &table;
        localization->languages = {{LocalizationLanguageKey::English, {}}};
        // Waking comes last, so the localization manager already has its table and language list.
        main.Wake();
    }
    void TearDown() override {
        engine::Device::SetOpenerProgram("xdg-open");
        engine::Config::Clear();
        engine::Clock::ResetSource();
        if (oldZone)
            ::setenv("TZ", oldZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        TestWorld::TearDown();
    }

    // The two windows name their button differently, so the caller passes a pointer to the member
    // to fill. The window stays inactive, as it is before its first Open.
    template <class W>
    W* MakeWindow(engine::Ref<engine::Button> W::*button) {
        auto* go = engine::GameObject::Create("Window");
        go->SetActive(false);
        W* window = go->AddComponent<W>();
        window->textWithLinks = engine::GameObject::Create("Text")->AddComponent<TextWithLinks>();
        window->*button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
        return window;
    }
    std::string Opened() {
        // The opener runs as a separate process, so this polls every 10 ms for up to 3 seconds.
        for (int i = 0; i < 300 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string text = dir.Read(out.filename());
        // Removed so that the next call waits for a new link and does not read this one again.
        std::filesystem::remove(out);
        // Cuts off the newline that echo adds.
        return text.substr(0, text.find('\n'));
    }

    LocaleScriptableObject table;
    ApplicationController* application = nullptr;
    testing_support::TempFolder dir{"consent-windows"};
    // Built from dir, so it must stay declared after it: members are initialized in order of
    // declaration.
    const std::filesystem::path out = dir / "link.txt";
    std::optional<std::string> oldZone;
};

TEST_F(ConsentWindowsTest, TheFirstStartWindowOpensThePagesAndGivesConsent) {
    auto* window = MakeWindow<AcceptGDPRWindow>(&AcceptGDPRWindow::acceptButton);
    window->Open();
    // MakeWindow does not set the controller, so the window has to have found it by itself.
    EXPECT_EQ(window->appController.get(), application);
    // Upper case here and lower case in the next test open the same page, so the case of this link
    // name does not matter.
    window->textWithLinks->LinkClicked.Raise("POLICY");
    EXPECT_EQ(Opened(), "https://example.com/policy");
    window->textWithLinks->LinkClicked.Raise("terms");
    EXPECT_EQ(Opened(), "https://example.com/terms");

    window->acceptButton->Press();
    EXPECT_TRUE(application->IsPrivacyPolicyAccepted());
    EXPECT_EQ(application->PrivacyPolicyAcceptTime(), engine::DateTime(2026, 3, 1, 10, 20, 30));
    EXPECT_FALSE(window->IsOpened());
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_TRUE(window->textWithLinks->LinkClicked.empty()) << "closing removes its subscriptions";
    EXPECT_TRUE(window->acceptButton->onClick.empty());
}

TEST_F(ConsentWindowsTest, TheReviewWindowShowsWhenConsentWasGivenAndWithdrawsIt) {
    application->AcceptConsent();
    auto* window = MakeWindow<ConsentWindow>(&ConsentWindow::declineButton);
    auto* label = engine::GameObject::Create("Consent");
    // Inactive while it is put together, so the key and the case setting are in place before the
    // localization wakes.
    label->SetActive(false);
    label->AddComponent<engine::Text>();
    window->consentLocalization = label->AddComponent<UITextLocalization>();
    window->consentLocalization->key = "consent";
    window->consentLocalization->toUpperCase = false;
    label->SetActive(true);

    window->Open();
    // The date is written month first, and the time matches the fixed clock because the local zone
    // is UTC.
    EXPECT_EQ(window->consentLocalization->label()->text(), "Given 03/01/2026 at 10:20:30");
    window->textWithLinks->LinkClicked.Raise("policy");
    EXPECT_EQ(Opened(), "https://example.com/policy");

    window->declineButton->Press();
    EXPECT_FALSE(application->IsPrivacyPolicyAccepted());
    // In the save, 0 means that no consent is on record.
    EXPECT_EQ(application->Save().privacyPolicyAcceptTime, 0);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(window->declineButton->onClick.empty());
    EXPECT_TRUE(window->textWithLinks->LinkClicked.empty());
}

TEST_F(ConsentWindowsTest, ReopeningWiresOnceMore) {
    auto* window = MakeWindow<AcceptGDPRWindow>(&AcceptGDPRWindow::acceptButton);
    window->Open();
    window->Close();
    window->Open();
    // A subscription left over from the first opening would make this 2, and one press would then
    // run the handler twice.
    EXPECT_EQ(window->acceptButton->onClick.Count(), 1u);
    EXPECT_EQ(window->textWithLinks->LinkClicked.Count(), 1u);
}

}  // namespace
