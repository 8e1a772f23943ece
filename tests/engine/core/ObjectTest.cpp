#include "engine/core/Object.h"

#include <gtest/gtest.h>

// These tests read handles after their object is freed on purpose; that is what handles are for.
#pragma GCC diagnostic ignored "-Wuse-after-free"

namespace engine {
namespace {

struct Thing : Object {};
struct IThing {
    virtual ~IThing() = default;
};
struct Both : Object, IThing {};

TEST(Ref, ReadsAsNoneAfterDestruction) {
    auto thing = std::make_unique<Thing>();
    Ref<Thing> ref(thing.get());
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref.get(), thing.get());
    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Ref, InterfaceHandleWatchesTheObjectBehindIt) {
    auto both = std::make_unique<Both>();
    Ref<IThing> ref(static_cast<IThing*>(both.get()));
    EXPECT_TRUE(ref);
    both.reset();
    EXPECT_FALSE(ref);
}

TEST(Object, IdsAreUnique) {
    Thing a, b;
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}

}  // namespace
}  // namespace engine
