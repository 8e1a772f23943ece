/*
 * Checks how CSV text becomes rows of a key with its values, and what a lookup by key and language
 * index gives when cells are missing. ParseText fills the table, and TryGetValue then reads it,
 * returning success and writing the text to its last argument. Two tests work on tables of their
 * own, one of them with broken input, and the last reads the game's real asset through the asset
 * loader.
 */
#include "game/localization/LocaleScriptableObject.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "game/localization/LocalizationLanguageKey.h"

namespace {

class LocaleScriptableObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.ParseText(
            "Key,English,Russian\n"
            "Play,Play,Играть\n"
            "Short,OnlyEnglish\n"
            "short,Second,Вторая\n"
            "k1,\"a, b\",c\n");
    }
    LocaleScriptableObject table;
};

TEST_F(LocaleScriptableObjectTest, TheHeaderIsSkippedAndEachLineIsAKeyWithItsValues) {
    ASSERT_EQ(table.locales.size(), 4u);
    EXPECT_EQ(table.locales[0].key, "Play");
    EXPECT_EQ(table.locales[0].values, (std::vector<std::string>{"Play", "Играть"}));
    EXPECT_EQ(table.locales[3].key, "k1");
    EXPECT_EQ(table.locales[3].values, (std::vector<std::string>{"a, b", "c"}));
}

TEST_F(LocaleScriptableObjectTest, KeysMatchIgnoringCase) {
    std::string value;
    EXPECT_TRUE(table.TryGetValue("PLAY", 1, value));
    EXPECT_EQ(value, "Играть");
}

// Two rows share the key apart from case. The first holds one value, so index 1 is served by the
// second row, while index 0 still stops at the first.
TEST_F(LocaleScriptableObjectTest, ARowWithTooFewValuesIsPassedOver) {
    std::string value;
    EXPECT_TRUE(table.TryGetValue("short", 1, value));
    EXPECT_EQ(value, "Вторая");
    EXPECT_TRUE(table.TryGetValue("SHORT", 0, value));
    EXPECT_EQ(value, "OnlyEnglish");
    // Index 5 lies past both language columns of the header; the failed lookup also clears the
    // text left in value by the call before.
    EXPECT_FALSE(table.TryGetValue("Play", 5, value));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(table.TryGetValue("Missing", 0, value));
}

TEST_F(LocaleScriptableObjectTest, ALanguageMissingFromAShortRowShowsTheDefaultLanguage) {
    LocaleScriptableObject short_;
    short_.ParseText("Key,English,Russian,German\nPlay,Play,Играть\nOnly,Just English\n");
    std::string value;
    EXPECT_TRUE(short_.TryGetValue("Play", 2, value));
    EXPECT_EQ(value, "Play");
    EXPECT_TRUE(short_.TryGetValue("Only", 1, value));
    EXPECT_EQ(value, "Just English");
    EXPECT_TRUE(short_.TryGetValue("Play", 1, value));
    EXPECT_EQ(value, "Играть") << "a language the row has stays its own";
}

TEST(LocaleTableErrorTest, AnUnclosedQuoteIsLoggedWithItsLineAndTheRowsBeforeItStay) {
    engine::CaptureLogSink log;
    LocaleScriptableObject table;
    table.SetName("Locale");
    table.ParseText("Key,English\na,1\nb,\"2\nc,3\nd,4\ne,5\n", "/assets/localization/Locale.csv");
    ASSERT_EQ(table.locales.size(), 1u);
    EXPECT_EQ(table.locales[0].key, "a");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "LocaleScriptableObject 'Locale': /assets/localization/Locale.csv: line 3: "
                             "a quoted field is never closed"));
}

TEST(LocaleAssetTest, TheGamesTableHasEveryLanguageColumn) {
    engine::Assets::Clear();
    auto* locale = engine::Assets::Load<LocaleScriptableObject>("localization/Locale");
    ASSERT_NE(locale, nullptr);
    ASSERT_FALSE(locale->locales.empty());
    // Short rows keep only the values they have, so a cell left out of the asset shows up here as
    // a smaller count.
    for (const auto& row : locale->locales) EXPECT_EQ(row.values.size(), 12u) << row.key;
    std::string value;
    EXPECT_TRUE(locale->TryGetValue("Play", static_cast<int>(LocalizationLanguageKey::Turkish), value));
    EXPECT_EQ(value, "Oyna");
    EXPECT_TRUE(locale->TryGetValue("AcceptPolicy", 0, value));
    EXPECT_NE(value.find("<link=\"policy\">"), std::string::npos);
    engine::Assets::Clear();
}

}  // namespace
