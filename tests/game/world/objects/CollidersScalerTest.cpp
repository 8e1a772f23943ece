/*
 * Checks that scaling multiplies collider shapes and the local positions of the objects below the
 * scaler, while transform scales stay as they are. The fixture builds a platform with a box, an
 * arm with a sphere and, under it, an inactive tip with a capsule. ApplyScale() consumes the
 * requested scale and stores the result in currentScale; ResetScale() uses that stored value to
 * undo the change, so the two must stay in step.
 */
#include "game/world/objects/CollidersScaler.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class CollidersScalerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* root = engine::GameObject::Create("Platform");
        // The scaler is added before there are any colliders, so it has to find them later, when a
        // scale is applied.
        scaler = root->AddComponent<CollidersScaler>();
        box = root->AddComponent<engine::BoxCollider>();
        box->SetCenter({1, 0, 0});
        box->SetSize({2, 1, 1});
        arm = engine::GameObject::Create("Arm");
        arm->transform()->SetParent(root->transform(), false);
        arm->transform()->SetLocalPosition({0, 2, 0});
        // A scale other than 1 makes it visible if the scaler were to touch or include transform
        // scales.
        arm->transform()->SetLocalScale({3, 3, 3});
        auto* tip = engine::GameObject::Create("Tip");
        tip->transform()->SetParent(arm->transform(), false);
        tip->transform()->SetLocalPosition({1, 1, 0});
        tip->SetActive(false);  // inactive colliders are scaled too
        capsule = tip->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        capsule->SetHeight(2);
        capsule->SetRadius(0.5f);
        sphere = arm->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(1);
        this->tip = tip;
    }
    CollidersScaler* scaler = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::SphereCollider* sphere = nullptr;
    engine::GameObject* arm = nullptr;
    engine::GameObject* tip = nullptr;
};

TEST_F(CollidersScalerTest, ApplyScalesShapesAndPositionsButNoScales) {
    scaler->scale = 2;
    scaler->ApplyScale();
    EXPECT_EQ(box->size(), Vector3(4, 2, 2));
    EXPECT_EQ(box->center(), Vector3(2, 0, 0));
    EXPECT_EQ(capsule->center(), Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(capsule->height(), 4);
    EXPECT_FLOAT_EQ(capsule->radius(), 1);
    EXPECT_FLOAT_EQ(sphere->radius(), 2);
    // The arm carries the sphere and is also the parent of the capsule's object. Moving it once
    // per collider would take y from 2 to 4 and then to 8.
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(0, 4, 0))
        << "moved once, though two colliders lie below it";
    EXPECT_EQ(tip->transform()->localPosition(), Vector3(2, 2, 0));
    EXPECT_EQ(arm->transform()->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(scaler->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(scaler->currentScale, 2);
    // The request falls back to 1 once it is applied, so the factor of 2 does not stay pending for
    // another call.
    EXPECT_FLOAT_EQ(scaler->scale, 1);
}

TEST_F(CollidersScalerTest, ResetReturnsEverythingToTheStart) {
    scaler->scale = 2;
    scaler->ApplyScale();
    scaler->ResetScale();
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));
    EXPECT_EQ(capsule->center(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(sphere->radius(), 1);
    EXPECT_EQ(arm->transform()->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(tip->transform()->localPosition(), Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(scaler->currentScale, 1);
}

TEST_F(CollidersScalerTest, AScaleOfZeroIsRefusedSoResetNeverDividesByZero) {
    scaler->scale = 0;
    scaler->ApplyScale();
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));
    EXPECT_FLOAT_EQ(scaler->currentScale, 1);
    // Written directly, so the colliders still have their original sizes. Reset must leave them
    // alone and only bring the stored value back to 1.
    scaler->currentScale = 0;  // as stored by an older scene
    scaler->ResetScale();
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));
    EXPECT_FLOAT_EQ(scaler->currentScale, 1);
}

}  // namespace
