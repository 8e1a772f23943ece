/*
 * Puts a local and a cloud save into one question and checks which save its callback receives
 * after an answer. Choosing the cloud lays the cloud's progress over the kept local save, and
 * choosing local passes that save on as it was. The first answer settles the question, so later
 * ones change neither the callback's record nor the kept save. The last test formats the cloud
 * save's time under two time zones.
 */
#include "game/save/CloudSaveResolveActionData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/EnvironmentGuard.h"

namespace {

// Levels, resources, tutorial, time and version differ from the values in CloudSave(), so an
// assertion on them shows which side won. Gacha, the application part, settings and stats are
// filled here and not there, which shows what survives a cloud choice.
SaveData LocalSave() {
    SaveData local;
    local.levels = LevelsStorageSaveData{"Tutorial", {}};
    local.gacha = GachaManagerSaveData{{{"FreeGacha", 0.5}}};
    local.applicationController = ApplicationSaveData{true, 7};
    local.resources = R"({"Coin": 1})";
    local.settings = R"({"muteS":true,"muteM":false,"lang":1})";
    local.tutorial = R"({"fsmTutStep":1})";
    local.stats = R"({"totalGameTime":40})";
    local.time = 100;
    local.version = "local";
    return local;
}

CloudSaveData CloudSave() {
    CloudSaveData cloud;
    cloud.levels = LevelsStorageSaveData{"Jungle", {}};
    // Knives and store are set here and left unset in LocalSave(), so the cloud choice has to add
    // parts the device did not have.
    cloud.knives = KnivesStorageSaveData{"Axe", {{"Axe", 2, true}}};
    cloud.store = StoreSaveData{3, {}};
    cloud.resources = R"({"Coin": 9})";
    cloud.tutorial = R"({"fsmTutStep":8})";
    cloud.time = 200;
    cloud.version = "cloud";
    return cloud;
}

TEST(CloudSaveResolveActionDataTest, TheCloudChoiceTakesTheCloudsProgressAndKeepsTheDevicesOwnParts) {
    // The optional tells a callback that did not run from one that passed an empty save. It is
    // declared before the question because the callback captures it by reference.
    std::optional<SaveData> chosen;
    CloudSaveResolveActionData question(LocalSave(), CloudSave(),
                                        [&](const SaveData& save) { chosen = save; });
    question.ResolveUsingCloud();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->levels->currentLevelsSet, "Jungle");
    EXPECT_EQ(chosen->knives->lastKnife, "Axe");
    EXPECT_EQ(chosen->store->purchases, 3);
    EXPECT_EQ(chosen->resources, R"({"Coin": 9})");
    EXPECT_EQ(chosen->tutorial, R"({"fsmTutStep":8})");
    EXPECT_EQ(chosen->gacha->gachasSaveData.size(), 1u);
    EXPECT_TRUE(chosen->applicationController->isPrivacyPolicyAccepted);
    EXPECT_EQ(chosen->settings, LocalSave().settings);
    EXPECT_EQ(chosen->stats, LocalSave().stats);
    // The local time of 100 must stay although the cloud brings 200: progress is taken over, the
    // save's own time and version are not.
    EXPECT_EQ(chosen->time, 100) << "the local save's time";
    EXPECT_EQ(chosen->version, "local");
}

TEST(CloudSaveResolveActionDataTest, TheLocalChoiceIsTheDevicesSaveUnchanged) {
    std::optional<SaveData> chosen;
    CloudSaveResolveActionData question(LocalSave(), CloudSave(),
                                        [&](const SaveData& save) { chosen = save; });
    question.ResolveUsingLocal();
    ASSERT_TRUE(chosen.has_value());
    // Comparing the serialized forms covers the written fields in one step, including those
    // without an assertion of their own.
    EXPECT_EQ(chosen->ToJson(), LocalSave().ToJson());
}

// A double tap, or both buttons in one frame: the first answer is the only one applied.
TEST(CloudSaveResolveActionDataTest, OnlyTheFirstAnswerRunsTheAction) {
    for (bool cloudFirst : {true, false}) {
        std::vector<std::string> chosen;
        // The callback appends instead of overwriting, so a second run would show up as a second
        // element. The resources text is enough to tell the two saves apart.
        CloudSaveResolveActionData question(LocalSave(), CloudSave(),
                                            [&](const SaveData& save) { chosen.push_back(save.resources); });
        EXPECT_FALSE(question.IsResolved());
        if (cloudFirst) {
            question.ResolveUsingCloud();
            question.ResolveUsingLocal();
            question.ResolveUsingCloud();
        } else {
            question.ResolveUsingLocal();
            question.ResolveUsingCloud();
        }
        EXPECT_TRUE(question.IsResolved());
        EXPECT_EQ(chosen, std::vector<std::string>{cloudFirst ? R"({"Coin": 9})" : R"({"Coin": 1})"});
        // The kept local save is patched in place by a cloud answer, which is why its resources
        // read 9 when the cloud came first and 1 when it came second.
        EXPECT_EQ(question.localSave.resources, cloudFirst ? R"({"Coin": 9})" : R"({"Coin": 1})")
            << "a late cloud answer does not patch the kept local save";
    }
}

// Sets the time zone and the locale for one test.
class CloudSaveInfoTest : public ::testing::Test {
protected:
    // The C locale fixes the date layout that the test compares as text. The guard member is
    // constructed before SetUp runs, so it exists before either variable is changed.
    void SetUp() override { ::setenv("LC_ALL", "C", 1); }
    static void Zone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

    testing_support::EnvironmentGuard environment{"TZ", "LC_ALL"};
};

TEST_F(CloudSaveInfoTest, ShowsTheCloudSavesTimeInLocalTime) {
    CloudSaveData cloud;
    // The time counts seconds from the start of 2020 in UTC: one day, one hour and ten seconds
    // make 90010.
    cloud.time = 86400 + 3600 + 10;  // 2020-01-02 01:00:10 UTC
    // The null action is acceptable here because the question is not answered in this test.
    CloudSaveResolveActionData question(SaveData{}, cloud, nullptr);
    Zone("UTC0");
    EXPECT_EQ(question.GetCloudSaveInfo(), "01/02/20 01:00:10");
    // POSIX zone strings count hours west of Greenwich as positive, so -3 means UTC+3 and 01:00:10
    // becomes 04:00:10. The same question object gives the new text, so the conversion happens at
    // the call and is not stored.
    Zone("XYZ-3");  // three hours east of Greenwich
    EXPECT_EQ(question.GetCloudSaveInfo(), "01/02/20 04:00:10");
}

}  // namespace
