// CameraImpulse: a shake that rises, holds and dies away, then leaves the camera at rest.
#include "engine/services/CameraImpulse.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/CameraBrain.h"
#include "engine/services/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// The rig is never moved, so the scene camera rests at the origin and its distance from there is
// the shake alone. The three times set here add up to 0.5 s.
class CameraImpulseTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        cam->AddComponent<CameraBrain>();
        GameObject* rig = GameObject::Create("Rig");
        rig->AddComponent<VirtualCamera>();
        impulse = rig->AddComponent<CameraImpulse>();
        impulse->attackTime = 0.05f;
        impulse->sustainTime = 0.1f;
        impulse->decayTime = 0.35f;
    }
    float CameraOffset() const { return camera->transform()->position().magnitude(); }

    Camera* camera = nullptr;
    CameraImpulse* impulse = nullptr;
};

TEST_F(CameraImpulseTest, EnvelopeRisesHoldsAndDecays) {
    struct Case {
        float age, strength;
    };
    // Rise and decay are both squared. Age 0.025 is half of the 0.05 attack, and 0.5 squared is
    // 0.25. At 0.325, 0.175 of the 0.35 decay is left, again a half and so 0.25. Ages before the
    // start or past 0.5 give 0.
    const Case cases[] = {{-0.1f, 0.0f}, {0.0f, 0.0f},    {0.025f, 0.25f}, {0.05f, 1.0f},
                          {0.15f, 1.0f}, {0.325f, 0.25f}, {0.5f, 0.0f},    {0.6f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(impulse->Envelope(c.age), c.strength, 1e-4f) << c.age;
}

TEST_F(CameraImpulseTest, ShakeDecaysToRest) {
    Frame();
    impulse->GenerateImpulse({0.5f, 0.0f, 0.0f});
    float peakEarly = 0.0f, peakLate = 0.0f;
    for (int frame = 1; frame <= 36; ++frame) {  // 0.6 s, longer than the impulse
        Frame();
        // At 60 frames a second the first 12 frames cover 0.2 s, including the whole hold. Frames
        // 18 to 27 cover 0.3 to 0.45 s, where the envelope is at most about 0.33.
        if (frame <= 12)
            peakEarly = std::max(peakEarly, CameraOffset());
        else if (frame >= 18 && frame <= 27)
            peakLate = std::max(peakLate, CameraOffset());
    }
    EXPECT_GT(peakEarly, 0.3f);
    EXPECT_LT(peakLate, peakEarly * 0.5f);
    EXPECT_FLOAT_EQ(CameraOffset(), 0.0f);
    EXPECT_EQ(impulse->activeImpulseCount(), 0);
}

TEST_F(CameraImpulseTest, OverlappingImpulsesAddUp) {
    Frame();
    impulse->GenerateImpulse({0.2f, 0.0f, 0.0f});
    // On another axis than the first, so each impulse's share of the sum can be read separately.
    impulse->GenerateImpulse({0.0f, 0.3f, 0.0f});
    const Vector3 offset = impulse->CurrentOffset();  // age 0: cos is 1, envelope 0 at the start
    EXPECT_EQ(impulse->activeImpulseCount(), 2);
    Frames(6);  // 0.1 s: both held at full strength
    const Vector3 held = impulse->CurrentOffset();
    // The age of 0.1 s lies in the hold, from 0.05 to 0.15 s, so the envelope is 1 and just the
    // cosine scales the two strengths.
    const float swing = std::cos(2.0f * 3.14159265f * impulse->frequency * 0.1f);
    EXPECT_NEAR(held.x, 0.2f * swing, 1e-3f);
    EXPECT_NEAR(held.y, 0.3f * swing, 1e-3f);
    EXPECT_FLOAT_EQ(offset.x, 0.0f);
}

TEST_F(CameraImpulseTest, DisablingDropsRunningImpulses) {
    impulse->GenerateImpulse({1, 0, 0});
    impulse->SetEnabled(false);
    // No frame runs in between: the impulses must be dropped by the SetEnabled call itself, not by
    // a later update.
    EXPECT_EQ(impulse->activeImpulseCount(), 0);
}

}  // namespace
