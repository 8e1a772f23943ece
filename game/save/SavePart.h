#pragma once
// The parts of the save record by the service that owns each, in the order a loaded record is
// applied to them: the order the game has always used, kept here and nowhere else. A record
// is built in the same order; building one part never touches another's service.
#include <cstddef>
#include <cstdint>

enum class SavePart : uint8_t {
    Resources,    // "resources": the wallet; with no save at all it takes its defaults
    Levels,       // "levels": the level sets and the current one
    Knives,       // "knives": the unlocked knives and the chosen one
    Stats,        // "stats": the game statistics
    Store,        // "store": purchases and recharging offers
    Gacha,        // "gacha": recharging gachas
    Application,  // "applicationController": the privacy consent
    Tutorial,     // "tutorial": the tutorial step
    Sound,        // "settings": the mute flags; the settings apply last, only when their text parses
    Language,     // "settings": the language, over the device language set as the load began
};

inline constexpr size_t kSavePartCount = static_cast<size_t>(SavePart::Language) + 1;
