/*
 * Checks a ray whose length may be stored with it or worked out from its direction, and its trip
 * through JSON.
 */
#include "game/core/SerializedRay.h"

#include <gtest/gtest.h>

#include "engine/core/Json.h"

namespace {

// A length of 0 counts as not stored, so direction (0, 0, 7) gives 7. Converting to the engine's
// ray normalizes that direction to (0, 0, 1).
TEST(SerializedRayTest, LengthIsStoredOrTakenFromTheDirection) {
    SerializedRay ray({1, 2, 3}, {0, 3, 4});
    EXPECT_FLOAT_EQ(ray.Length(), 5);
    ray.length = 2;
    EXPECT_FLOAT_EQ(ray.Length(), 2);
    ray.length = 0;
    ray.m_Direction = {0, 0, 7};
    EXPECT_FLOAT_EQ(ray.Length(), 7);
    engine::Ray r = ray;
    EXPECT_EQ(r.origin, engine::Vector3(1, 2, 3));
    EXPECT_EQ(r.direction, engine::Vector3(0, 0, 1));
}

TEST(SerializedRayTest, RoundTripsThroughData) {
    SerializedRay ray({1, 2, 3}, {0, 3, 4});
    engine::Json json;
    engine::FieldCodec<SerializedRay>::Write(ray, json);
    SerializedRay back;
    engine::ReadContext ctx;
    engine::FieldCodec<SerializedRay>::Read(json, back, ctx);
    EXPECT_TRUE(ctx.ok());
    EXPECT_EQ(back.m_Origin, ray.m_Origin);
    EXPECT_EQ(back.m_Direction, ray.m_Direction);
    EXPECT_FLOAT_EQ(back.length, 5);
}

}  // namespace
