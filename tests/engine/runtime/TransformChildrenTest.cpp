// A child that comes and goes in play (a knife sticking to what it hit) finds room in its new
// parent's list of children: the list's storage stays where it was. (A list that its own children
// fill exactly, 4, 10, 22 and so on, still grows once.)
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Transform;

class TransformChildrenTest : public testing_support::TestWorld, public ::testing::WithParamInterface<int> {};

TEST_P(TransformChildrenTest, ChildComingAndGoingKeepsTheParentsStorage) {
    // The parent as a level builds it: with its own children first.
    GameObject* parent = GameObject::Create("Wall");
    for (int i = 0; i < GetParam(); ++i)
        GameObject::Create("Part")->transform()->SetParent(parent->transform(), false);
    GameObject* knife = GameObject::Create("Knife");
    const Transform* const* storage = parent->transform()->children().data();
    ASSERT_NE(storage, nullptr);

    for (int stick = 0; stick < 3; ++stick) {
        knife->transform()->SetParent(parent->transform(), true);
        ASSERT_EQ(parent->transform()->childCount(), GetParam() + 1);
        EXPECT_EQ(parent->transform()->children().data(), storage) << "stick " << stick;
        knife->transform()->SetParent(nullptr, true);
        EXPECT_EQ(parent->transform()->childCount(), GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(ChildrenBefore, TransformChildrenTest, ::testing::Values(0, 1, 2, 3, 5, 11),
                         [](const auto& info) { return "children_" + std::to_string(info.param); });

}  // namespace
