/*
 * Checks the tables of sound ids against a second, local copy of the hash rule, so that a wrong
 * name, a wrong id or a fault in the engine's own hash shows as a mismatch. One list of tables
 * with their expected sizes drives the checks that visit every entry. Group order, named constants
 * and names with odd spelling have tests of their own, and the last test looks at which ids the
 * audio engine has a synth sound for.
 */
#include "game/audio/SoundIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace {

// The middleware's rule written out again, independently of the engine: FNV-1 of the lower-cased name.
uint32_t Fnv1OfLowerCase(std::string_view name) {
    // The standard 32-bit FNV offset basis; the multiplier in the loop is the matching prime.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        // Only ASCII capitals are shifted, so 'A' (65) becomes 'a' (97). Digits, underscores and
        // spaces go into the hash as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
        // FNV-1 multiplies first and mixes in the byte second; the other order is FNV-1a and gives
        // different ids. The product is meant to wrap at 32 bits, which unsigned arithmetic
        // guarantees.
        hash *= 16777619u;
        hash ^= c;
    }
    return hash;
}

struct Table {
    const char* name;
    std::span<const SoundIds::Entry> entries;
    // The expected size is written out by hand, so an entry lost from a table or added to it fails
    // the test even when its hash is right.
    size_t count;
};

const Table TABLES[] = {
    {"EVENTS", SoundIds::Entries::EVENTS, 215},
    {"STATES", SoundIds::Entries::STATES, 29},
    {"SWITCHES", SoundIds::Entries::SWITCHES, 40},
    {"BANKS", SoundIds::Entries::BANKS, 2},
    {"BUSSES", SoundIds::Entries::BUSSES, 15},
    {"AUX_BUSSES", SoundIds::Entries::AUX_BUSSES, 2},
    {"GAME_PARAMETERS", SoundIds::Entries::GAME_PARAMETERS, 2},
    {"AUDIO_DEVICES", SoundIds::Entries::AUDIO_DEVICES, 2},
};

// A member's name is its object's name; only MASTER_AUDIO_BUS names its object otherwise.
bool IsMemberName(std::string_view name) {
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    // The loop lets an empty name through, so it is turned down here.
    return !name.empty();
}

TEST(SoundIds, EveryIdIsTheHashOfItsName) {
    size_t total = 0;
    for (const auto& table : TABLES) {
        // Adds the table's name to each failure reported inside the loop.
        SCOPED_TRACE(table.name);
        EXPECT_EQ(table.entries.size(), table.count);
        total += table.entries.size();
        for (const auto& entry : table.entries) {
            EXPECT_EQ(entry.id, Fnv1OfLowerCase(entry.name)) << entry.name;
            EXPECT_TRUE(IsMemberName(entry.name) || entry.name == "master audio bus") << entry.name;
        }
    }
    // The eight sizes add up: 215 + 29 + 40 + 2 + 15 + 2 + 2 + 2 is 307.
    EXPECT_EQ(total, 307u);
}

// Two names of one table with the same id would make the middleware play or set the wrong one.
TEST(SoundIds, IdsAndNamesAreDistinctWithinEachTable) {
    for (const auto& table : TABLES) {
        SCOPED_TRACE(table.name);
        // New sets for each table, since one name may well stand in two tables, as GAMEPLAY does.
        std::set<uint32_t> ids;
        std::set<std::string_view> names;
        for (const auto& entry : table.entries) {
            // `second` is false when the value was already in the set, which points at the later
            // of the two entries.
            EXPECT_TRUE(ids.insert(entry.id).second) << entry.name;
            EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        }
    }
}

using Layout = std::vector<std::pair<std::string_view, std::vector<std::string_view>>>;

// Puts each group's name before its values in one flat list, the order the tables use: AREA_STATE,
// JUNGLE, MINE, TUTORIAL, then the next group.
std::vector<std::string_view> Flatten(const Layout& layout) {
    std::vector<std::string_view> names;
    for (const auto& [group, values] : layout) {
        names.push_back(group);
        names.insert(names.end(), values.begin(), values.end());
    }
    return names;
}

std::vector<std::string_view> Names(std::span<const SoundIds::Entry> entries) {
    std::vector<std::string_view> names;
    for (const auto& entry : entries) names.push_back(entry.name);
    return names;
}

// STATES and SWITCHES list each group's id, then its values.
TEST(SoundIds, GroupsHoldTheirValuesInOrder) {
    // Seven groups and 22 values give the 29 entries of STATES.
    const Layout states = {
        {"AREA_STATE", {"JUNGLE", "MINE", "TUTORIAL"}},
        {"BOSSLIFE_STATE", {"DEATH", "HP_FULL", "HP_LOW", "INTRO"}},
        {"DIALOG_STATE", {"DIALOG_IN", "DIALOG_OUT"}},
        {"GAME_STATE", {"BOSS", "GAMEPLAY", "MENU", "PAUSE", "TIMERRUNSOUT", "VICTORY"}},
        {"HEALTH_STATE", {"HEALTHY", "LOWHP"}},
        {"MUSICDUCK_STATE", {"DOUBLEDUCKMUSIC", "DUCKMUSIC", "UNDUCKMUSIC"}},
        {"PLAYERLIFE_STATE", {"ALIVE", "DEAD"}},
    };
    // Four groups and 36 values give the 40 entries of SWITCHES.
    const Layout switches = {
        {"CHARACTER",
         {"ALEJANDRO", "ASUKA", "BOOBA", "CHEF", "JEDI", "JESTER", "NINJA", "NONAME", "QUEEN", "RACOON",
          "RAGNAR", "RAMBO", "SAMUEL", "URSA"}},
        {"KNIFETYPE",
         {"_COMMON", "CHAINSAW", "FANTASYSWORD", "JOKERKNIFE", "KABAR", "KITCHENKNIFE", "KUKRI", "LIGHTSWORD",
          "MACHETE", "NAVAJA", "PENKNIFE", "RAZORBLADE", "SHURIKEN", "STONEKNIFE", "VIKINGAXE"}},
        {"MATERIALTYPE", {"METAL", "SAND", "STONE", "WOOD"}},
        {"OBJECTSIZE", {"BIG", "MID", "SMALL"}},
    };
    // The lists are compared whole, so a value moved to another place or group fails just as a
    // missing one does.
    EXPECT_EQ(Names(SoundIds::Entries::STATES), Flatten(states));
    EXPECT_EQ(Names(SoundIds::Entries::SWITCHES), Flatten(switches));
}

TEST(SoundIds, NamedConstantsMatchTheRule) {
    // Stops the build if the constant is wrong or is not known at compile time.
    static_assert(SoundIds::EVENTS::GAME_INIT == 0xD34D7A6Cu, "ids are compile-time constants");
    EXPECT_EQ(SoundIds::EVENTS::GAME_INIT, 0xD34D7A6Cu);
    EXPECT_EQ(SoundIds::EVENTS::CONFETTI_BOOM, Fnv1OfLowerCase("confetti_boom"));
    EXPECT_EQ(SoundIds::STATES::GAME_STATE::GROUP, Fnv1OfLowerCase("game_state"));
    EXPECT_EQ(SoundIds::STATES::BOSSLIFE_STATE::STATE::HP_LOW, Fnv1OfLowerCase("hp_low"));
    EXPECT_EQ(SoundIds::SWITCHES::MATERIALTYPE::GROUP, Fnv1OfLowerCase("materialtype"));
    EXPECT_EQ(SoundIds::SWITCHES::MATERIALTYPE::SWITCH::WOOD, Fnv1OfLowerCase("wood"));
    EXPECT_EQ(SoundIds::BANKS::INIT, Fnv1OfLowerCase("init"));
    EXPECT_EQ(SoundIds::AUX_BUSSES::MINEREVERB, Fnv1OfLowerCase("minereverb"));
    EXPECT_EQ(SoundIds::GAME_PARAMETERS::SIDECHAIN_UI_MAIN, Fnv1OfLowerCase("sidechain_ui_main"));
    EXPECT_EQ(SoundIds::AUDIO_DEVICES::NO_OUTPUT, Fnv1OfLowerCase("no_output"));
}

TEST(SoundIds, EmptyNameHashesToTheOffsetBasis) {
    // With no bytes to mix in, the starting value comes back unchanged; 0x811C9DC5 is 2166136261.
    EXPECT_EQ(engine::AudioIdFromName(""), 0x811C9DC5u);
    EXPECT_EQ(Fnv1OfLowerCase(""), 0x811C9DC5u);
}

TEST(SoundIds, TheHashIgnoresCase) {
    EXPECT_EQ(engine::AudioIdFromName("Game_Init"), SoundIds::EVENTS::GAME_INIT);
    EXPECT_EQ(engine::AudioIdFromName("game_init"), SoundIds::EVENTS::GAME_INIT);
}

TEST(SoundIds, MasterAudioBusHashesItsNameWithSpaces) {
    EXPECT_EQ(SoundIds::BUSSES::MASTER_AUDIO_BUS, Fnv1OfLowerCase("master audio bus"));
    // A space and an underscore are different bytes, so spelling the name like its constant would
    // give another id.
    EXPECT_NE(SoundIds::BUSSES::MASTER_AUDIO_BUS, Fnv1OfLowerCase("master_audio_bus"));
}

TEST(SoundIds, CommonKnifeTypeKeepsItsUnderscore) {
    EXPECT_EQ(SoundIds::SWITCHES::KNIFETYPE::SWITCH::_COMMON, Fnv1OfLowerCase("_common"));
    EXPECT_NE(SoundIds::SWITCHES::KNIFETYPE::SWITCH::_COMMON, Fnv1OfLowerCase("common"));
}

TEST(SoundIds, GameplayIsOneIdAsEventBusAndState) {
    // An id depends on the name alone, so equal names in different tables share one id.
    EXPECT_EQ(SoundIds::EVENTS::GAMEPLAY, SoundIds::BUSSES::GAMEPLAY);
    EXPECT_EQ(SoundIds::EVENTS::GAMEPLAY, SoundIds::STATES::GAME_STATE::STATE::GAMEPLAY);
    EXPECT_EQ(SoundIds::EVENTS::GAMEPLAY, Fnv1OfLowerCase("gameplay"));
}

TEST(SoundIds, SynthSoundsCoverTheGamesCommonEvents) {
    // Has to run before the checks below, which ask the audio engine about the mappings it makes.
    SoundIds::MapSynthSounds();
    for (uint32_t id :
         {SoundIds::EVENTS::KNIFE_STUCK, SoundIds::EVENTS::KNIFE_HIT, SoundIds::EVENTS::COIN_ONGATHER,
          SoundIds::EVENTS::RESOURCE_ONGATHER, SoundIds::EVENTS::CONFETTI_BOOM, SoundIds::EVENTS::VICTORY,
          SoundIds::EVENTS::DAMAGE, SoundIds::EVENTS::UI_BUTTON_DOWN})
        EXPECT_TRUE(engine::AudioEngine::IsMapped(id)) << id;
    // An event left unmapped shows that IsMapped does not simply answer yes to every id.
    EXPECT_FALSE(engine::AudioEngine::IsMapped(SoundIds::EVENTS::MUSIC_PLAY));
}

}  // namespace
