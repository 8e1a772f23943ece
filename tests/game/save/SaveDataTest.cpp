/*
 * Pins down the JSON text of the save records: what is written, what reads back, and how partial
 * or damaged input is treated. KnownSave and kKnownSaveJson are two forms of one state, so they
 * must change together, and several tests lean on both. SaveData accepts a member that does not
 * fit and logs it, while a text that is no JSON object gives an empty optional. CloudSaveData
 * carries a subset of the save through text and can be merged into a local SaveData. The last
 * tests cover the settings text and the save clock, which reads a replaceable global time source.
 */
#include "game/save/SaveData.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

// Sets all eleven members to something other than their defaults, so one that gets lost in writing
// or copying shows up in a comparison. Each call builds a new value, so a test may change its copy
// and still compare against a second call.
SaveData KnownSave() {
    SaveData s;
    // The "Jungle" set has no levels on purpose: its list must be written as [] and not be left
    // out.
    s.levels = LevelsStorageSaveData{"Jungle", {{"Tutorial", {{"Tutorial_01"}, {"Tutorial_02"}}}, {"Jungle", {}}}};
    s.knives = KnivesStorageSaveData{"Axe", {{"KitchenKnife", 0, true}, {"Axe", 2, false}}};
    s.store = StoreSaveData{3, {{"FreeCoins", 63840000000.25}}};
    // 0.1 has no exact binary form, so the writer has to choose digits that are short and still
    // read back to the same double.
    s.gacha = GachaManagerSaveData{{{"FreeGacha", 0.1}}};
    s.applicationController = ApplicationSaveData{true, 638400000000000000};
    // The text members hold JSON as an opaque string. Line breaks and spaces must survive, so the
    // text is escaped into the save and not nested as an object.
    s.resources = "{\n  \"Coin\": 250,\n  \"Gem\": 4\n}";
    s.settings = R"({"muteS":false,"muteM":true,"lang":1})";
    s.tutorial = R"({"fsmTutStep":7})";
    s.stats = R"({"totalGameTime":190})";
    s.time = 191234567;
    s.version = "1.2.3";
    return s;
}

// In a raw string the backslashes are literal, so \n here is the two-character JSON escape for a
// line break in the resources text. The comparison covers the whole text, which makes member order
// and the lack of spaces part of the format. The double in time is written with .0, while the
// integer privacyPolicyAcceptTime is not.
const char* const kKnownSaveJson =
    R"({"levels":{"currentLevelsSet":"Jungle","levelsSetSaveData":[{"id":"Tutorial","levelsSaveData":[{"id":"Tutorial_01"},)"
    R"({"id":"Tutorial_02"}]},{"id":"Jungle","levelsSaveData":[]}]},)"
    R"("knives":{"lastKnife":"Axe","knivesSaveData":[{"name":"KitchenKnife","lvl":0,"isViewed":true},)"
    R"({"name":"Axe","lvl":2,"isViewed":false}]},)"
    R"("store":{"purchases":3,"rechargablePurchases":[{"name":"FreeCoins","lastUseTime":63840000000.25}]},)"
    R"("gacha":{"gachasSaveData":[{"name":"FreeGacha","lastUseTime":0.1}]},)"
    R"("applicationController":{"isPrivacyPolicyAccepted":true,"privacyPolicyAcceptTime":638400000000000000},)"
    R"("resources":"{\n  \"Coin\": 250,\n  \"Gem\": 4\n}",)"
    R"("settings":"{\"muteS\":false,\"muteM\":true,\"lang\":1}",)"
    R"("tutorial":"{\"fsmTutStep\":7}",)"
    R"("stats":"{\"totalGameTime\":190}",)"
    R"("time":191234567.0,"version":"1.2.3"})";

TEST(SaveDataTest, KnownStateGivesTheKnownText) { EXPECT_EQ(KnownSave().ToJson(), kKnownSaveJson); }

// Writing the save again after reading it also catches members that the single checks do not name.
TEST(SaveDataTest, KnownTextReadsBackToTheSameText) {
    std::optional<SaveData> read = SaveData::FromJson(kKnownSaveJson);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->knives->knivesSaveData[1].lvl, 2);
    EXPECT_EQ(read->gacha->gachasSaveData[0].lastUseTime, 0.1);
    EXPECT_EQ(read->resources, KnownSave().resources);
    EXPECT_EQ(read->ToJson(), kKnownSaveJson);
}

TEST(SaveDataTest, DoublesReadBackExactly) {
    const double values[] = {0.1 + 0.2, 63840000000.123456789, 1e-300, 191234567.0, -0.0};
    for (double v : values) {
        SaveData s;
        s.time = v;
        s.store = StoreSaveData{0, {{"X", v}}};
        std::optional<SaveData> read = SaveData::FromJson(s.ToJson());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->time, v);
        EXPECT_EQ(read->store->rechargablePurchases[0].lastUseTime, v);
    }
}

// An unset record is written neither as null nor left out: it appears as an object holding its
// default values.
TEST(SaveDataTest, AbsentRecordsAreWrittenAsDefaultObjects) {
    SaveData s;
    EXPECT_EQ(s.ToJson(),
              R"({"levels":{"currentLevelsSet":"","levelsSetSaveData":[]},"knives":{"lastKnife":"","knivesSaveData":[]},)"
              R"("store":{"purchases":0,"rechargablePurchases":[]},"gacha":{"gachasSaveData":[]},)"
              R"("applicationController":{"isPrivacyPolicyAccepted":false,"privacyPolicyAcceptTime":0},)"
              R"("resources":"","settings":"","tutorial":"","stats":"","time":0.0,"version":""})");
}

// A record that is only partly there counts as present, and its missing list reads as empty. A
// number without a decimal point is accepted for a double.
TEST(SaveDataTest, MissingMembersReadAsAbsentOrEmpty) {
    std::optional<SaveData> read = SaveData::FromJson(R"({"knives":{"lastKnife":"Axe"},"time":12})");
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->levels.has_value());
    EXPECT_FALSE(read->applicationController.has_value());
    EXPECT_EQ(read->knives->lastKnife, "Axe");
    EXPECT_TRUE(read->knives->knivesSaveData.empty());
    EXPECT_TRUE(read->settings.empty());
    EXPECT_EQ(read->time, 12);
}

// A member that does not fit is logged by name and read as far as it goes; the rest still read.
TEST(SaveDataTest, DamagedMembersAreLoggedByNameAndTheRestStillReads) {
    // The expected message is kept without its log prefix, which the loop adds. In each text the
    // version follows the damaged member, so reading it proves that the reader went on.
    struct Case {
        const char* member;
        const char* text;
        const char* logged;
    };
    // A null time is damage because it is not a number, whereas null for a record or a text member
    // passes silently, as the end of this test shows.
    const Case cases[] = {
        {"levels", R"({"levels":5,"version":"v"})",
         "save member 'levels' is damaged: expected an object, got 5"},
        {"knives", R"({"knives":{"knivesSaveData":[{"lvl":"two"}]},"version":"v"})",
         "save member 'knives' is damaged: knivesSaveData[0].lvl: expected an integer, got \"two\""},
        {"resources", R"({"resources":{"Coin":1},"version":"v"})", "save member 'resources' is not a text"},
        {"time", R"({"time":"soon","version":"v"})", "save member 'time' is not a number"},
        {"time", R"({"time":null,"version":"v"})", "save member 'time' is not a number"},
    };
    for (const Case& c : cases) {
        // A new sink for each case keeps the error count of one from including errors of earlier
        // cases.
        engine::CaptureLogSink log;
        std::optional<SaveData> read = SaveData::FromJson(c.text);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("[PersistanceManager] ") + c.logged))
            << c.text;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.text;
        EXPECT_EQ(read->version, "v") << c.text;
    }
    engine::CaptureLogSink log;
    std::optional<SaveData> read = SaveData::FromJson(R"({"levels":5,"knives":null,"stats":null})");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->levels.has_value()) << "a record of the wrong type reads as its default";
    EXPECT_FALSE(read->knives.has_value()) << "null reads as absent";
    EXPECT_TRUE(read->stats.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "null is no damage";
}

TEST(SaveDataTest, TextsThatAreNotARecordGiveNothing) {
    // Some of these are broken JSON, others are valid JSON whose top level is not an object. Both
    // kinds must give no save and fill in the error text.
    for (const char* text : {"", "{", "[]", "\"Save\"", "42", "{\"levels\": }"}) {
        std::string error;
        EXPECT_FALSE(SaveData::FromJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// The gacha, applicationController, settings and stats members are set in the source but must not
// appear in the cloud text.
TEST(SaveDataTest, CloudSubsetCopiesSevenMembers) {
    SaveData local = KnownSave();
    CloudSaveData cloud(&local);
    EXPECT_EQ(cloud.ToString(),
              R"({"levels":{"currentLevelsSet":"Jungle","levelsSetSaveData":[{"id":"Tutorial","levelsSaveData":[{"id":"Tutorial_01"},)"
              R"({"id":"Tutorial_02"}]},{"id":"Jungle","levelsSaveData":[]}]},)"
              R"("knives":{"lastKnife":"Axe","knivesSaveData":[{"name":"KitchenKnife","lvl":0,"isViewed":true},)"
              R"({"name":"Axe","lvl":2,"isViewed":false}]},)"
              R"("store":{"purchases":3,"rechargablePurchases":[{"name":"FreeCoins","lastUseTime":63840000000.25}]},)"
              R"("resources":"{\n  \"Coin\": 250,\n  \"Gem\": 4\n}","tutorial":"{\"fsmTutStep\":7}",)"
              R"("time":191234567.0,"version":"1.2.3"})");
    // A null source is allowed and gives the same text as a default-constructed subset.
    EXPECT_EQ(CloudSaveData(nullptr).ToString(), CloudSaveData().ToString());
}

TEST(SaveDataTest, SaveFromCloudLeavesTheLocalOnlyPartsEmpty) {
    SaveData local = KnownSave();
    std::optional<CloudSaveData> cloud = CloudSaveData::FromString(CloudSaveData(&local).ToString());
    ASSERT_TRUE(cloud.has_value());
    SaveData fromCloud{*cloud};
    EXPECT_EQ(fromCloud.knives->lastKnife, "Axe");
    EXPECT_EQ(fromCloud.time, 191234567);
    EXPECT_FALSE(fromCloud.gacha.has_value());
    EXPECT_FALSE(fromCloud.applicationController.has_value());
    EXPECT_TRUE(fromCloud.settings.empty());
    EXPECT_TRUE(fromCloud.stats.empty());
}

// An absent cloud record counts as a value: levels and store are unset in the cloud, so the merge
// clears the local ones instead of keeping them.
TEST(SaveDataTest, PatchWithTakesTheCloudProgressAndKeepsTheLocalTime) {
    SaveData local = KnownSave();
    CloudSaveData cloud;
    cloud.knives = KnivesStorageSaveData{"Machete", {}};
    cloud.resources = "{\n  \"Coin\": 9\n}";
    cloud.tutorial = R"({"fsmTutStep":9})";
    cloud.time = 999999999;
    cloud.version = "9.9.9";
    local.PatchWith(&cloud);
    EXPECT_EQ(local.knives->lastKnife, "Machete");
    EXPECT_FALSE(local.levels.has_value());
    EXPECT_FALSE(local.store.has_value());
    EXPECT_EQ(local.resources, cloud.resources);
    EXPECT_EQ(local.tutorial, cloud.tutorial);
    EXPECT_EQ(local.time, 191234567);
    EXPECT_EQ(local.version, "1.2.3");
    EXPECT_TRUE(local.gacha.has_value());
    EXPECT_EQ(local.settings, KnownSave().settings);
    // Patching with null must leave the result of the earlier merge in place.
    local.PatchWith(nullptr);
    EXPECT_EQ(local.knives->lastKnife, "Machete");
}

TEST(SaveDataTest, CloudTextThatDoesNotParseGivesNothing) {
    EXPECT_FALSE(CloudSaveData::FromString("").has_value());
    EXPECT_FALSE(CloudSaveData::FromString("{oops").has_value());
    EXPECT_FALSE(CloudSaveData::FromString("[1]").has_value());
}

TEST(SettingsSaveDataTest, TextFormAndParse) {
    SettingsSaveData s;
    EXPECT_FALSE(s.muteS);
    EXPECT_FALSE(s.muteM);
    s.muteM = true;
    s.lang = 1;
    EXPECT_EQ(s.ToString(), R"({"muteS":false,"muteM":true,"lang":1})");
    std::optional<SettingsSaveData> read = SettingsSaveData::FromString(s.ToString());
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->muteM);
    EXPECT_EQ(read->lang, 1);
    // Settings are read more strictly than the save: one member of the wrong type, such as a text
    // for lang, rejects the whole text.
    for (const char* bad : {"", "null", "{\"muteS\":", "[true]", "{\"lang\":\"en\"}"})
        EXPECT_FALSE(SettingsSaveData::FromString(bad).has_value()) << bad;
}

TEST(SaveClockTest, WholeSecondsSince2020) {
    // 1577836800 is the start of 2020 in Unix seconds, and a second has 10,000,000 ticks. The
    // extra 7,500,000 ticks make it 1234.75 seconds, which must be cut to 1234 and not rounded up.
    const int64_t at = engine::DateTime::kUnixEpochTicks + (1577836800LL + 1234) * 10'000'000 + 7'500'000;
    engine::Clock::SetSource([at] { return engine::DateTime::FromTicks(at); });
    EXPECT_EQ(SaveClockNow(), 1234.0);
    // The source is global, so leaving it set would freeze the clock for tests that run later.
    engine::Clock::ResetSource();
}

}  // namespace
