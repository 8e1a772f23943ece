/*
 * Translates resource types to and from their names and reads them from JSON. One table serves
 * both directions, so a new enum member needs a row here, or it has no name and cannot be read by
 * name.
 */
#include "game/progression/data/ResourceType.h"

#include <array>
#include <utility>

#include "engine/core/Json.h"

namespace {

constexpr std::array<std::pair<ResourceType, std::string_view>, 16> kNames{{
    {ResourceType::None, "None"},
    {ResourceType::Coin, "Coin"},
    {ResourceType::Gem, "Gem"},
    {ResourceType::Energy, "Energy"},
    {ResourceType::Wood_1, "Wood_1"},
    {ResourceType::Metall_1, "Metall_1"},
    {ResourceType::Instrument_1, "Instrument_1"},
    {ResourceType::Bottle_1, "Bottle_1"},
    {ResourceType::Axe, "Axe"},
    {ResourceType::ChainSaw, "ChainSaw"},
    {ResourceType::FantasySword, "FantasySword"},
    {ResourceType::Karambit, "Karambit"},
    {ResourceType::Kabar, "Kabar"},
    {ResourceType::Machete, "Machete"},
    {ResourceType::StoneKnife, "StoneKnife"},
    {ResourceType::KitchenKnife, "KitchenKnife"},
}};

}  // namespace

std::string_view ResourceTypeName(ResourceType type) {
    for (const auto& [t, n] : kNames)
        if (t == type) return n;
    return {};
}

std::optional<ResourceType> ParseResourceType(std::string_view name) {
    for (const auto& [t, n] : kNames)
        if (n == name) return t;
    return std::nullopt;
}

void engine::FieldCodec<ResourceType>::Read(const Json& in, ResourceType& v, ReadContext& ctx) {
    if (in.is_string()) {
        // An unknown name is reported through the context and leaves v as it was. Matching is
        // exact, so "coin" fails where "Coin" gives value 1.
        if (auto parsed = ParseResourceType(in.get<std::string>())) v = *parsed;
        else ctx.Fail("unknown resource type '" + in.get<std::string>() + "'");
        return;
    }
    // Numbers are not checked against the members: 5 is accepted, and ResourceTypeName then gives
    // an empty name for it.
    uint8_t raw = static_cast<uint8_t>(v);
    FieldCodec<uint8_t>::Read(in, raw, ctx);
    v = static_cast<ResourceType>(raw);
}
