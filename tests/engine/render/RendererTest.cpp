/*
 * Drives MeshRenderer through whole frames and direct queries to check three things: the
 * visibility messages its object's behaviours receive, the look resolved from materials and
 * property blocks, and the world bounds. The visibility tests share a camera at the origin and a
 * red box ten units ahead of it, and change the scene between calls to Frame, because visibility
 * is settled when a frame runs. The bounds tests set a renderer whose bounds were read before a
 * change against one first read after it, so a stale stored box shows up as a difference.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/RenderPipeline.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// Writes down the visibility calls its object receives.
class VisibilityRecorder : public Behaviour {
public:
    std::vector<std::string> calls;
    void OnBecameVisible() override { calls.push_back("visible"); }
    void OnBecameInvisible() override { calls.push_back("invisible"); }
};

class RendererVisibility : public RenderFixture {
protected:
    // HiddenWhen calls this again by hand after a world reset, so it has to refill all three
    // pointers and not rely on what an earlier call left in them.
    void SetUp() override {
        RenderFixture::SetUp();
        camera = MakeCamera({0, 0, 0});
        box = MakeBox({0, 0, 10}, Color::red());
        recorder = box->gameObject()->AddComponent<VisibilityRecorder>();
    }
    void MoveBox(Vector3 p) { box->transform()->SetPosition(p); }

    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
    VisibilityRecorder* recorder = nullptr;
};

TEST_F(RendererVisibility, LeavingAndComingBackIntoViewIsAnnouncedOnce) {
    EXPECT_FALSE(box->isVisible()) << "nothing is known before the first frame";
    Frame();
    EXPECT_TRUE(box->isVisible());
    // Three more frames with nothing moved must add no second "visible": the messages mark
    // changes, not frames.
    Frames(3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"visible"}));
    // At 500 across and 10 deep the box lies about 89 degrees off the camera's axis, far outside
    // the picture.
    MoveBox({500, 0, 10});
    Frames(2);
    EXPECT_FALSE(box->isVisible());
    MoveBox({0, 0, 10});
    Frame();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"visible", "invisible", "visible"}));
}

TEST_F(RendererVisibility, EveryBehaviourOnTheObjectHears) {
    // A second component of the same type shows that the message goes to each behaviour and does
    // not stop at the first one found.
    auto* second = box->gameObject()->AddComponent<VisibilityRecorder>();
    Frame();
    EXPECT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);
}

TEST_F(RendererVisibility, VisibleToAnyCameraCounts) {
    Frame();
    Camera* other = MakeCamera({500, 0, 0});
    // The box leaves the first camera's view and enters the second's between two frames. Some
    // camera sees it in both, so no message may be sent; tracking by camera would add an extra
    // pair to the list checked at the end.
    MoveBox({500, 0, 10});
    Frame();
    EXPECT_TRUE(box->isVisible());
    // The one camera still enabled looks elsewhere, so "invisible" is due now and not before.
    other->SetEnabled(false);
    Frame();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"visible", "invisible"}));
}

struct HiddenCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and must reach
    // everything through these two arguments.
    void (*hide)(Camera*, MeshRenderer*);
};

// Each entry starts from a box in view at depth 10 and takes away one condition for being seen. A
// far plane at 5, for instance, ends well before a box centred at 10.
const HiddenCase kHidden[] = {
    {"behind the camera", [](Camera*, MeshRenderer* r) { r->transform()->SetPosition({0, 0, -10}); }},
    {"beyond the far plane", [](Camera* c, MeshRenderer*) { c->SetFarClipPlane(5); }},
    {"renderer disabled", [](Camera*, MeshRenderer* r) { r->SetEnabled(false); }},
    {"layer not in the mask", [](Camera* c, MeshRenderer* r) {
         // Both halves are needed: the object moves to layer 5, and ~(1 << 5) clears just bit 5,
         // leaving the other layers in the mask.
         r->gameObject()->SetLayer(5);
         c->SetCullingMask(~(1 << 5));
     }},
    {"camera disabled", [](Camera* c, MeshRenderer*) { c->SetEnabled(false); }},
};

TEST_F(RendererVisibility, HiddenWhen) {
    for (const auto& h : kHidden) {
        SCOPED_TRACE(h.name);
        // The reset and the repeated SetUp give each case a new camera, box and recorder. Without
        // them a disabled camera or a changed mask would carry over into the next case.
        World::Reset();
        SetUp();
        Frame();
        // The box must have been seen first, since "invisible" announces a change. It also guards
        // calls.back() below, which is undefined on an empty vector.
        ASSERT_TRUE(box->isVisible());
        h.hide(camera, box);
        Frame();
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(recorder->calls.back(), "invisible");
    }
}

TEST_F(RendererVisibility, HandlerMayDestroyTheObject) {
    struct SelfDestruct : Behaviour {
        // Destroys the object at once, in the middle of the renderer's own announcement, so the
        // code sending the messages has to survive losing both the renderer and the remaining
        // listeners.
        void OnBecameVisible() override { DestroyImmediate(gameObject()); }
    };
    box->gameObject()->AddComponent<SelfDestruct>();
    // After the next frame box and recorder point at destroyed objects. Only this handle may still
    // be asked, and it turns false when its object dies.
    Ref<GameObject> object(box->gameObject());
    Frame();
    EXPECT_FALSE(object);
    // Another pass over the registered renderers would touch the dead one if it had stayed in the
    // pipeline's list.
    Frame();
    EXPECT_TRUE(RenderPipeline::Get().renderers().empty());
}

TEST_F(RendererVisibility, ReactivatedObjectIsAnnouncedAgain) {
    Frame();
    // Deactivating sends no "invisible", yet the visible state is forgotten, which is why the list
    // ends with "visible" twice in a row.
    box->gameObject()->SetActive(false);
    Frame();
    box->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"visible", "visible"}));
}

class RendererMaterials : public RenderFixture {};

TEST_F(RendererMaterials, PropertyBlockColourReplacesTheMaterialColour) {
    MeshRenderer* box = MakeBox({0, 0, 5}, Color::red());
    EXPECT_EQ(box->ResolveLook().color, Color::red());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    box->SetPropertyBlock(block);
    EXPECT_EQ(box->ResolveLook().color, Color::green());
    EXPECT_EQ(box->sharedMaterial()->color(), Color::red()) << "the material itself is untouched";
    MaterialPropertyBlock readBack;
    box->GetPropertyBlock(readBack);
    EXPECT_EQ(readBack.GetColor("_Color"), Color::green());
    // Setting an empty block takes the override away, so the look falls back to the material's
    // red.
    box->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_EQ(box->ResolveLook().color, Color::red());
}

TEST_F(RendererMaterials, BlockForOneMaterialWinsOverTheBlockForAll) {
    MeshRenderer* box = MakeBox({0, 0, 5}, Color::red());
    MaterialPropertyBlock all, first;
    all.SetColor("_Color", Color::green());
    first.SetColor("_Color", Color::blue());
    box->SetPropertyBlock(all);
    box->SetPropertyBlock(first, 0);
    EXPECT_EQ(box->ResolveLook(0).color, Color::blue());
    EXPECT_TRUE(box->HasPropertyBlock(0));
    // The block for all materials does not count here: asking with an index tells only whether
    // that index has a block of its own.
    EXPECT_FALSE(box->HasPropertyBlock(1));
}

TEST_F(RendererMaterials, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    MeshRenderer* a = MakeBox({0, 0, 5}, Color::red());
    auto* b = a->gameObject()->AddComponent<MeshRenderer>();
    b->SetSharedMaterial(a->sharedMaterial());
    // The first call to material() makes a copy and switches this renderer to it, while b keeps
    // the one they shared. The blue set below therefore reaches a alone.
    Material* own = a->material();
    EXPECT_NE(own, b->sharedMaterial());
    EXPECT_EQ(a->material(), own) << "made once";
    own->SetColor(Color::blue());
    EXPECT_EQ(a->ResolveLook().color, Color::blue());
    EXPECT_EQ(b->ResolveLook().color, Color::red());
}

TEST_F(RendererMaterials, NoMaterialDrawsWhite) {
    auto* go = GameObject::Create("Plain");
    // A new renderer has a null material, and resolving its look must cope with that.
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    EXPECT_EQ(r->ResolveLook().color, Color::white());
}

TEST_F(RendererMaterials, BoundsFollowTheTransform) {
    MeshRenderer* box = MakeBox({1, 2, 3}, Color::red(), {2, 2, 2});
    box->transform()->SetLocalScale({2, 1, 1});
    Bounds b = box->bounds();
    EXPECT_TRUE(Near(b.center, {1, 2, 3}));
    // Extents are half sizes: a mesh 2 wide has a half size of 1, which the scale of 2 on x turns
    // into 2.
    EXPECT_TRUE(Near(b.extents, {2, 1, 1}));
    box->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    // A quarter turn about z swaps the x and y extents, from {2, 1, 1} to {1, 2, 1}. The wider
    // tolerance allows for the rounding in the rotation.
    EXPECT_TRUE(Near(box->bounds().extents, {1, 2, 1}, 1e-4f));
}

// Boxes are kept between frames; every change to what they come from must show.
struct BoundsChange {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // Runs on two renderers in turn, so it may depend on nothing but its argument.
    std::function<void(MeshRenderer*)> change;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BoundsChange& c, std::ostream* os) { *os << c.name; }

class RendererBounds : public RenderFixture, public ::testing::WithParamInterface<BoundsChange> {
protected:
    // A box under a parent, with a mesh of its own.
    MeshRenderer* Make() {
        // Each call makes its own parent, so a change to one renderer's parent cannot reach the
        // other renderer.
        auto* parent = GameObject::Create("rig");
        parent->transform()->SetPosition({0, 1, 0});
        MeshRenderer* r = MakeBox({1, 2, 3}, Color::red(), {2, 2, 2});
        r->transform()->SetParent(parent->transform());
        return r;
    }
};

TEST_P(RendererBounds, FollowWhatTheyComeFrom) {
    MeshRenderer* kept = Make();
    MeshRenderer* fresh = Make();
    (void)kept->bounds();  // learnt before the change; fresh learns only after it
    GetParam().change(kept);
    GetParam().change(fresh);
    // Both renderers have been through the same steps, so their boxes must agree. If a change
    // failed to mark the stored box as out of date, kept would still return the old one.
    Bounds a = kept->bounds(), b = fresh->bounds();
    EXPECT_TRUE(Near(a.center, b.center, 1e-5f));
    EXPECT_TRUE(Near(a.extents, b.extents, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RendererBounds,
    ::testing::Values(
        BoundsChange{"Move", [](MeshRenderer* r) { r->transform()->SetPosition({5, 0, 0}); }},
        BoundsChange{"Scale", [](MeshRenderer* r) { r->transform()->SetLocalScale({3, 1, 1}); }},
        BoundsChange{"MoveParent", [](MeshRenderer* r) { r->transform()->parent()->SetPosition({0, -4, 2}); }},
        BoundsChange{"TurnParent",
                     [](MeshRenderer* r) { r->transform()->parent()->SetRotation(Quaternion::Euler(0, 0, 45)); }},
        BoundsChange{"Reparent", [](MeshRenderer* r) { r->transform()->SetParent(nullptr, false); }},
        BoundsChange{"NewVertices",
                     [](MeshRenderer* r) {
                         // These points span 4 by 6 by 0 and start at a corner, so both the centre
                         // and the extents differ from those of the box they replace.
                         r->GetComponent<MeshFilter>()->mesh()->SetVertices({{0, 0, 0}, {4, 0, 0}, {0, 6, 0}});
                     }},
        BoundsChange{"OtherMesh",
                     [](MeshRenderer* r) { r->GetComponent<MeshFilter>()->SetMesh(Mesh::Box({7, 1, 1})); }},
        BoundsChange{"FilterRemoved", [](MeshRenderer* r) { DestroyImmediate(r->GetComponent<MeshFilter>()); }},
        BoundsChange{"FilterReplaced",
                     [](MeshRenderer* r) {
                         // The new filter sits on the same object, so bounds tied to the first
                         // filter or its mesh would be wrong even though a filter is present
                         // again.
                         DestroyImmediate(r->GetComponent<MeshFilter>());
                         r->gameObject()->AddComponent<MeshFilter>()->SetMesh(Mesh::Box({1, 9, 1}));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
