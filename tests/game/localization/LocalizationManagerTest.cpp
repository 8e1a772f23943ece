/*
 * Checks how the game picks its language from the device and how a key turns into shown text. A
 * parameterized table covers the static mapping from device language and locale string. The
 * fixture then builds a manager over a small CSV table with three offered languages and counts its
 * change events. Tests switch language directly or through LC_ALL, and read the outcome from Get,
 * CurrentLanguage and the counter.
 */
#include "game/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/runtime/GameObject.h"
#include "tests/support/CaseName.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/TestWorld.h"

namespace {

using Key = LocalizationLanguageKey;
using engine::SystemLanguage;

struct DeviceCase {
    SystemLanguage device;
    const char* locale;
    Key expected;
};

class DeviceLanguageTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceLanguageTest, MapsToTheGamesLanguage) {
    EXPECT_EQ(LocalizationManager::LanguageForDevice(GetParam().device, GetParam().locale),
              GetParam().expected);
}

// The device language decides first, and the region matters only within some languages: French
// with "es_MX" stays French, while Spanish gives Spanish for es_ES, SpanishLatin for es_MX and
// English for es_SV or an empty locale. Plain Chinese, with neither script named, also ends in
// English.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceLanguageTest,
    ::testing::Values(DeviceCase{SystemLanguage::French, "fr_CA", Key::French},
                      DeviceCase{SystemLanguage::German, "de_DE", Key::German},
                      DeviceCase{SystemLanguage::Japanese, "ja_JP", Key::Japanese},
                      DeviceCase{SystemLanguage::Korean, "ko_KR", Key::Korean},
                      DeviceCase{SystemLanguage::Russian, "ru_RU", Key::Russian},
                      DeviceCase{SystemLanguage::Turkish, "tr_TR", Key::Turkish},
                      DeviceCase{SystemLanguage::ChineseSimplified, "zh_CN", Key::ChineseSimplified},
                      DeviceCase{SystemLanguage::ChineseTraditional, "zh_TW", Key::ChineseTraditional},
                      DeviceCase{SystemLanguage::Chinese, "zh", Key::English},
                      DeviceCase{SystemLanguage::English, "en_GB", Key::English},
                      DeviceCase{SystemLanguage::Unknown, "", Key::English},
                      DeviceCase{SystemLanguage::Spanish, "es_ES", Key::Spanish},
                      DeviceCase{SystemLanguage::Spanish, "es_MX", Key::SpanishLatin},
                      DeviceCase{SystemLanguage::Spanish, "es_AR", Key::SpanishLatin},
                      DeviceCase{SystemLanguage::Spanish, "es_VE", Key::SpanishLatin},
                      DeviceCase{SystemLanguage::Spanish, "es_SV", Key::English},  // Salvadoran
                      DeviceCase{SystemLanguage::Spanish, "", Key::English},
                      DeviceCase{SystemLanguage::Portuguese, "pt_PT", Key::PortugueseBrazilian},
                      DeviceCase{SystemLanguage::Portuguese, "pt_BR", Key::PortugueseBrazilian},
                      DeviceCase{SystemLanguage::Portuguese, "pt_AO", Key::English},
                      DeviceCase{SystemLanguage::French, "es_MX", Key::French}),
    [](const auto& info) {
        // The locale alone would repeat, since "es_MX" and the empty string each occur with two
        // devices. The device number goes into the name as well because test names within a suite
        // must be unique.
        return testing_support::CaseName(info.param.locale, static_cast<int>(info.param.device));
    });

class LocalizationManagerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The rows cover a full translation, an empty Russian cell and a key with no cells at all.
        table.ParseText("Key,English,Russian\nPlay,Play,Играть\nEmpty,Empty,\nOnlyKey\n");
        manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        manager->localeFile = &table;
        // SpanishLatin is offered although the table has no column for it: being selectable
        // depends on this list, not on the table.
        manager->languages = {{Key::English, {}}, {Key::Russian, {}}, {Key::SpanishLatin, {}}};
        manager->LocalisationChanged.Subscribe([this] { ++changes; });
    }
    // setenv changes LC_ALL for the whole process, so a guard on that variable lives as long as
    // each test's fixture.
    testing_support::EnvironmentGuard environment{"LC_ALL"};
    LocaleScriptableObject table;
    LocalizationManager* manager = nullptr;
    int changes = 0;
};

TEST_F(LocalizationManagerTest, LooksUpInTheCurrentLanguageIgnoringCase) {
    EXPECT_EQ(manager->CurrentLanguage(), Key::English);
    EXPECT_EQ(manager->Get("PLAY"), "Play");
    manager->SetCurrentLanguage(Key::Russian);
    EXPECT_EQ(manager->Get("play"), "Играть");
    // A language passed to Get applies to that call only; the current language is still Russian
    // here.
    EXPECT_EQ(manager->Get("Play", Key::English), "Play");
}

TEST_F(LocalizationManagerTest, MissingOrEmptyTranslationsShowTheKey) {
    manager->SetCurrentLanguage(Key::Russian);
    // The English cell of this row reads the same as its key, so the default language's text and
    // the key give one result.
    EXPECT_EQ(manager->Get("Empty"), "Empty");      // an empty cell
    EXPECT_EQ(manager->Get("OnlyKey"), "OnlyKey");  // no cells at all
    EXPECT_EQ(manager->Get("Nowhere"), "Nowhere");
    EXPECT_EQ(manager->Get(""), "");
    EXPECT_EQ(manager->Get("Play", Key::Turkish), "Play");  // no column for it
}

TEST_F(LocalizationManagerTest, SettingALanguageRaisesTheChangeEvenForTheSameOne) {
    manager->SetCurrentLanguage(Key::Russian);
    // The second call changes nothing, yet listeners are told again, so a subscriber must cope
    // with repeated events for one language.
    manager->SetCurrentLanguage(Key::Russian);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(manager->CurrentLocalizationData().language, Key::Russian);
}

TEST_F(LocalizationManagerTest, ALanguageNotOfferedIsIgnoredSilently) {
    manager->SetCurrentLanguage(Key::Russian);
    // Japanese is not in the manager's list, so the call leaves the current language alone and
    // raises no event: the counter stays at the 1 from Russian.
    manager->SetCurrentLanguage(Key::Japanese);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager->CurrentLanguage(), Key::Russian);
}

TEST_F(LocalizationManagerTest, TheSystemLanguageComesFromTheDeviceLocale) {
    ::setenv("LC_ALL", "es_MX.UTF-8", 1);
    manager->SetSystemLanguage();
    EXPECT_EQ(manager->CurrentLanguage(), Key::SpanishLatin);
    ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
    // The static function knows nothing of this manager's list. It can therefore return
    // PortugueseBrazilian below, which the fixture does not offer, whereas SetSystemLanguage has
    // to settle on an offered language.
    EXPECT_EQ(LocalizationManager::GetDefaultUserLanguage(), Key::Russian);
    ::setenv("LC_ALL", "pt_PT", 1);
    EXPECT_EQ(LocalizationManager::GetDefaultUserLanguage(), Key::PortugueseBrazilian);
}

// Labels never show a bare key or an empty text where the default language has a translation.
TEST_F(LocalizationManagerTest, AnUnknownLanguageOrAnEmptyCellShowsTheDefaultLanguagesText) {
    table.ParseText("Key,English,Russian\nconnect,Connect,\nplay,Play,Играть\nblank,,\n");
    // Turkish is offered here but has no column, which separates a language without translations
    // from the numbers 42 and -1, which name no language of the game.
    manager->languages = {{Key::English, {}}, {Key::Russian, {}}, {Key::Turkish, {}}};
    struct Case {
        Key language;
        const char* key;
        const char* shown;
    };
    // Lookup goes from the asked language to English and then to the key. "connect" has an empty
    // Russian cell and gives "Connect"; "blank" is empty in both columns and gives "blank".
    // Out-of-range language numbers must take the same path instead of indexing the row.
    for (const Case& c : {Case{Key::Russian, "connect", "Connect"},        // an empty cell
                          Case{Key::Russian, "play", "Играть"},            // its own text stays
                          Case{Key::Turkish, "connect", "Connect"},        // no column for it
                          Case{static_cast<Key>(42), "play", "Play"},      // a language the game lacks
                          Case{static_cast<Key>(-1), "play", "Play"},
                          Case{Key::Russian, "blank", "blank"}}) {        // untranslated everywhere
        EXPECT_EQ(manager->Get(c.key, c.language), c.shown) << c.key << " in " << static_cast<int>(c.language);
    }
    // The fallback must also work when the language comes from the manager's state and not from an
    // argument.
    manager->SetCurrentLanguage(Key::Turkish);
    EXPECT_EQ(manager->Get("connect"), "Connect");
}

TEST_F(LocalizationManagerTest, ADeviceLanguageNotOfferedGivesTheDefaultLanguage) {
    // Starting from Russian shows that an unoffered device language resets the choice to English
    // and does not merely keep the current one.
    manager->SetCurrentLanguage(Key::Russian);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    manager->SetSystemLanguage();
    EXPECT_EQ(manager->CurrentLanguage(), Key::English);
    EXPECT_EQ(manager->CurrentLocalizationData().language, Key::English);

    // LC_ALL still says German. With English gone from the list too, the first entry wins, so the
    // order of the list matters.
    manager->languages = {{Key::Russian, {}}, {Key::Turkish, {}}};
    manager->SetSystemLanguage();
    EXPECT_EQ(manager->CurrentLanguage(), Key::Russian) << "without the default, the first offered one";
}

}  // namespace
