/*
 * Checks that a DifficultyLevel keeps the raw int it was built or loaded with, reads it as 0 to 6,
 * and stores a clamped value once it is set or stepped.
 */
#include "game/flow/level/DifficultyLevel.h"

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

namespace {

TEST(DifficultyLevel, StoresAnyIntAndReadsItClamped) {
    DifficultyLevel low = -3;
    DifficultyLevel high = 9;
    EXPECT_EQ(low.level, -3);
    EXPECT_EQ(low.Level(), 0);
    EXPECT_EQ(static_cast<int>(high), 6);
    high.SetLevel(11);
    EXPECT_EQ(high.level, 6) << "writing clamps";
}

TEST(DifficultyLevel, StepsClampBeforeAndAfter) {
    DifficultyLevel d = 9;
    --d;
    EXPECT_EQ(d.level, 5) << "9 reads as 6, one less is 5";
    DifficultyLevel top = 6;
    ++top;
    EXPECT_EQ(top.level, 6);
    DifficultyLevel bottom = -4;
    // -4 reads as 0, and one less is clamped back to 0.
    bottom--;
    EXPECT_EQ(bottom.level, 0);
    bottom++;
    EXPECT_EQ(bottom.level, 1);
}

TEST(DifficultyLevel, DataGivesAPlainIntOrARecord) {
    engine::ReadContext ctx;
    DifficultyLevel d;
    engine::FieldCodec<DifficultyLevel>::Read(engine::Json(4), d, ctx);
    EXPECT_EQ(d.level, 4);
    engine::FieldCodec<DifficultyLevel>::Read(engine::Json::parse(R"({"level": -2})"), d, ctx);
    EXPECT_EQ(d.level, -2);
    EXPECT_TRUE(ctx.ok());
    // Comes after the good reads, because the context they share is expected to report failure
    // from here on.
    engine::FieldCodec<DifficultyLevel>::Read(engine::Json("hard"), d, ctx);
    EXPECT_FALSE(ctx.ok());
    engine::Json out;
    // Writing gives the raw 8, not the clamped 6.
    engine::FieldCodec<DifficultyLevel>::Write(DifficultyLevel(8), out);
    EXPECT_EQ(out, engine::Json(8));
}

}  // namespace
