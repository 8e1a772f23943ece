#pragma once
// How hard a chunk is, 0 (easiest) to 6. The stored value may lie outside that range
// (a negative budget share); every reading clamps it.
#include "engine/core/Reflection.h"

struct DifficultyLevel {
    static constexpr int MIN_LEVEL = 0;
    static constexpr int MAX_LEVEL = 6;

    int level = 0;

    // Stores the int unchanged.
    constexpr DifficultyLevel(int value = 0) : level(value) {}

    static constexpr int Clamp(int value) {
        return value < MIN_LEVEL ? MIN_LEVEL : (value > MAX_LEVEL ? MAX_LEVEL : value);
    }
    constexpr int Level() const { return Clamp(level); }
    constexpr void SetLevel(int value) { level = Clamp(value); }
    constexpr operator int() const { return Level(); }

    // Clamp, step, clamp again.
    constexpr DifficultyLevel& operator++() {
        level = Clamp(Clamp(level) + 1);
        return *this;
    }
    constexpr DifficultyLevel& operator--() {
        level = Clamp(Clamp(level) - 1);
        return *this;
    }
    constexpr DifficultyLevel operator++(int) {
        DifficultyLevel old = *this;
        ++*this;
        return old;
    }
    constexpr DifficultyLevel operator--(int) {
        DifficultyLevel old = *this;
        --*this;
        return old;
    }
};

// Data gives a difficulty as a plain int (3) or as a record ({"level": 3}); it is written as an int.
template <>
struct engine::FieldCodec<DifficultyLevel> {
    static void Write(const DifficultyLevel& v, Json& out) { FieldCodec<int>::Write(v.level, out); }
    static void Read(const Json& in, DifficultyLevel& v, ReadContext& ctx);
    static void Copy(DifficultyLevel& d, const DifficultyLevel& s, CopyContext&) { d = s; }
};
