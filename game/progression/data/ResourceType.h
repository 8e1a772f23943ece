#pragma once
// Currencies, materials and knife tokens. The values are fixed: saves and tuning data name them.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Reflection.h"

enum class ResourceType : uint8_t {
    None = 0,
    Coin = 1,
    Gem = 2,
    Energy = 3,
    Wood_1 = 10,
    Metall_1 = 40,
    Instrument_1 = 71,
    Bottle_1 = 101,
    Axe = 132,
    ChainSaw = 133,
    FantasySword = 134,
    Karambit = 135,
    Kabar = 136,
    Machete = 137,
    StoneKnife = 138,
    KitchenKnife = 200,
};

// The member name ("Coin"); empty for a value that is not a member.
std::string_view ResourceTypeName(ResourceType type);
// The member with that exact name, or nothing.
std::optional<ResourceType> ParseResourceType(std::string_view name);

// Tuning data may name a resource ("Coin") or give its value (1); records write the value.
template <>
struct engine::FieldCodec<ResourceType> {
    static void Write(ResourceType v, Json& out) { FieldCodec<int>::Write(static_cast<int>(v), out); }
    static void Read(const Json& in, ResourceType& v, ReadContext& ctx);
    static void Copy(ResourceType& d, const ResourceType& s, CopyContext&) { d = s; }
};
