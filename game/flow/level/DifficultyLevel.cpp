/*
 * Decodes a difficulty from either of its data forms into the raw level. An out-of-range number is
 * stored as it is, and a record without "level" leaves the value untouched.
 */
#include "game/flow/level/DifficultyLevel.h"

#include "engine/core/Json.h"

void engine::FieldCodec<DifficultyLevel>::Read(const Json& in, DifficultyLevel& v, ReadContext& ctx) {
    if (in.is_object()) {
        auto it = in.find("level");
        if (it == in.end()) return;
        ScopedPath path(ctx, "level");
        FieldCodec<int>::Read(*it, v.level, ctx);
        return;
    }
    FieldCodec<int>::Read(in, v.level, ctx);
}
