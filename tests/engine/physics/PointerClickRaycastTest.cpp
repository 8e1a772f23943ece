// PointerClickRaycast: a tap's path into the world clicks the nearest collider that answers
// clicks, on the layers asked for, and nothing behind it.
#include "engine/physics/PointerClickRaycast.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Stands for a button: both a component and a click handler, so that a box without it is a
// collider that does not answer.
class ClickCounter : public Behaviour, public IRaycastPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick() override { ++clicks; }
};

class PointerClickRaycastTest : public PhysicsFixture {
protected:
    // The box and the counter share one object, so the tests can get the expected collider from
    // the returned counter.
    ClickCounter* Button(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* go = MakeBox(name, position);
        go->SetLayer(layer);
        return go->AddComponent<ClickCounter>();
    }
    // Two points make a single straight segment along z, which passes through the buttons placed
    // on the axis.
    const std::vector<Vector3> straight{{0, 0, -10}, {0, 0, 50}};
};

TEST_F(PointerClickRaycastTest, OnlyTheNearestOfTwoButtonsOnTheRayIsClicked) {
    // The far button is made first, so picking by order of creation would give the wrong one.
    ClickCounter* far = Button("Far", {0, 0, 10});
    ClickCounter* near = Button("Near", {0, 0, 4});
    Collider* clicked = PointerClickRaycast::Click(straight, Physics::AllLayers);
    EXPECT_EQ(clicked, near->GetComponent<Collider>());
    EXPECT_EQ(near->clicks, 1);
    EXPECT_EQ(far->clicks, 0);
}

TEST_F(PointerClickRaycastTest, LayersOutsideTheMaskAndObjectsWithoutHandlersAreSeenThrough) {
    ClickCounter* masked = Button("Masked", {0, 0, 2}, 5);
    MakeBox("Decoration", {0, 0, 4});
    ClickCounter* target = Button("Target", {0, 0, 8}, 3);
    // The mask takes layers 3 and 0. Masked is nearest but on layer 5, while Decoration is on
    // layer 0 and has no handler, so the click passes both and reaches Target.
    PointerClickRaycast::Click(straight, 1u << 3 | 1u << 0);
    EXPECT_EQ(masked->clicks, 0);
    EXPECT_EQ(target->clicks, 1);
}

TEST_F(PointerClickRaycastTest, DisabledHandlersDoNotAnswerAndAMissClicksNothing) {
    ClickCounter* button = Button("Button", {0, 0, 6});
    // Just the handler is switched off; the collider stays in the path but no longer counts as one
    // that answers.
    button->SetEnabled(false);
    EXPECT_EQ(PointerClickRaycast::Click(straight, Physics::AllLayers), nullptr);
    EXPECT_EQ(button->clicks, 0);
    button->SetEnabled(true);
    // This path runs at x = 5, well clear of the button, whose side ends at x = 0.5.
    EXPECT_EQ(PointerClickRaycast::Click({{5, 0, -10}, {5, 0, 50}}, Physics::AllLayers), nullptr);
    EXPECT_EQ(PointerClickRaycast::Click({}, Physics::AllLayers), nullptr) << "an empty path";
    EXPECT_EQ(button->clicks, 0);
}

TEST_F(PointerClickRaycastTest, ClickedTellsEachClickAfterItsHandlersAndAFindOrAMissTellsNothing) {
    ClickCounter* button = Button("Button", {0, 0, 6});
    std::vector<std::pair<Collider*, int>> told;  // the collider, and the clicks its handler had then
    // The callback holds told by reference; watch is declared after it and so is destroyed first.
    Subscription watch = PointerClickRaycast::Clicked().Track(
        PointerClickRaycast::Clicked().Subscribe([&](Collider* c) { told.push_back({c, button->clicks}); }));
    // Find looks along the same path without clicking, so a real target is there and still nothing
    // is told.
    PointerClickRaycast::Find(straight, Physics::AllLayers);
    PointerClickRaycast::Click({{5, 0, -10}, {5, 0, 50}}, Physics::AllLayers);
    EXPECT_TRUE(told.empty());
    PointerClickRaycast::Click(straight, Physics::AllLayers);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, button->GetComponent<Collider>());
    // A count of 1 shows that the handler had already run when the event was raised; 0 would mean
    // the opposite order.
    EXPECT_EQ(told[0].second, 1) << "told before the handler heard it";
}

TEST_F(PointerClickRaycastTest, ATapOnADrawnBentButtonHitsIt) {
    // A camera over a road, looking ahead and down, with a strong bend: the far button is drawn
    // well below where the straight ray through its picture would look for it.
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPositionAndRotation({0, 8, 0}, Quaternion::Euler(25, 0, 0));
    auto* camera = cameraObject->AddComponent<Camera>();
    WorldBend bend;
    bend.enabled = true;
    bend.curvature = {0.0f, -0.015f};
    bend.flatDistance = 5.0f;
    camera->SetBend(bend);
    ClickCounter* button = Button("Button", {0, 0, 40});

    // The point where the bent picture shows the button's centre, used for both the straight ray
    // and the bent path.
    const Vector3 screen = camera->BentWorldToScreenPoint({0, 0, 40});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay(screen), hit, 200.0f))
        << "the straight screen ray misses the bent picture";
    std::vector<Vector3> path;
    // The path gets the same reach of 200 as the straight ray, so the differing results come from
    // the bend and not from the range.
    camera->BentScreenPointToPath(screen, path, 200.0f);
    EXPECT_EQ(PointerClickRaycast::Click(path, Physics::AllLayers), button->GetComponent<Collider>());
    EXPECT_EQ(button->clicks, 1);
}

}  // namespace
}  // namespace physics_test
