#pragma once
// What an Animator reports about the state a layer plays, and the stable name
// hash that identifies states, tags, layers and parameters.
#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the name: the same on every machine and in every build, so ids
// may be kept in code (`static const int kJump = AnimatorStringToHash("Jump");`).
constexpr int AnimatorStringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

struct AnimatorStateInfo {
    int shortNameHash = 0;  // hash of the state's name
    int fullPathHash = 0;   // hash of "Layer.State"
    int nameHash = 0;       // the same as fullPathHash
    int tagHash = 0;
    float normalizedTime = 0.0f;   // whole part: loops completed; runs past 1 in a clip that does not loop
    float length = 0.0f;           // seconds of one pass
    float speed = 1.0f;            // the state's speed
    float speedMultiplier = 1.0f;  // its speed parameter's value, 1 without one
    bool loop = false;

    // The state's name, or its "Layer.State" path.
    bool IsName(std::string_view name) const {
        int h = AnimatorStringToHash(name);
        return shortNameHash != 0 && (h == shortNameHash || h == fullPathHash);
    }
    bool IsTag(std::string_view tag) const {
        return shortNameHash != 0 && AnimatorStringToHash(tag) == tagHash;
    }
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // progress of the cross-fade, 0 to 1
    float duration = 0.0f;        // seconds
    int destinationHash = 0;      // fullPathHash of the state faded to
};

}  // namespace engine
