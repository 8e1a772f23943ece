// The visual effect and layout components.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/effects/HorizontalLinearLayout.h"
#include "game/ui/effects/MultipleGraphicsAlpha.h"
#include "game/ui/effects/MultipleGraphicsColor.h"
#include "game/ui/effects/ParticlesTrailTexture.h"
#include "game/ui/effects/PositionLerper.h"
#include "game/ui/effects/RectBlobEffect.h"
#include "game/ui/effects/RectTransformBehaviour.h"
#include "game/ui/effects/RectransformsLine.h"
#include "game/ui/effects/ShaderAlphaSetter.h"
#include "game/ui/effects/TransformLerper.h"
#include "game/ui/effects/UICull.h"
#include "game/ui/effects/UIRadGradShaderParams.h"
#include "game/ui/effects/UISpritePivot.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class EffectsTest : public testing_support::TestWorld {
protected:
    static engine::RectTransform* Rect(const char* name, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        // A plain object has no rectangle, as the null result for "Plain" in the first test shows,
        // so one is made sure of here.
        auto* rect = engine::EnsureRectTransform(go);
        if (parent) rect->SetParent(parent, false);
        return rect;
    }
};

TEST_F(EffectsTest, RectTransformBehaviourFindsItsRectangleOnce) {
    auto* rect = Rect("Window");
    auto* behaviour = rect->gameObject()->AddComponent<RectTransformBehaviour>();
    EXPECT_EQ(behaviour->RectTransform(), rect);
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<RectTransformBehaviour>();
    // Null is a valid answer for an object without a rectangle, and callers must be ready for it.
    EXPECT_EQ(plain->RectTransform(), nullptr);
}

// ---- HorizontalLinearLayout ----

TEST_F(EffectsTest, TheLinearLayoutSpreadsChildrenFromEdgeToEdge) {
    auto* row = Rect("Row");
    row->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 300.0f);
    engine::RectTransform* children[5];
    for (auto*& child : children) child = Rect("Child", row);
    // The ignored child sits in the middle, so counting it by mistake would shift the ones after
    // it: five children would stand 75 apart instead of 100.
    children[2]->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    children[2]->SetLocalPosition({7.0f, 7.0f, 0.0f});
    row->gameObject()->AddComponent<HorizontalLinearLayout>();  // places them when enabled
    // The width of 300 puts the edges at -150 and 150. Four children take part, which leaves three
    // gaps of 300 / 3 = 100.
    EXPECT_FLOAT_EQ(children[0]->localPosition().x, -150.0f);
    EXPECT_FLOAT_EQ(children[1]->localPosition().x, -50.0f);
    EXPECT_FLOAT_EQ(children[3]->localPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(children[4]->localPosition().x, 150.0f);
    EXPECT_EQ(children[2]->localPosition(), Vector3(7.0f, 7.0f, 0.0f)) << "an ignoring child stays";
}

TEST_F(EffectsTest, ALinearLayoutOfOneChildPutsItOnTheLeftEdge) {
    auto* row = Rect("Row");
    row->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 300.0f);
    auto* only = Rect("Only", row);
    auto* layout = row->gameObject()->AddComponent<HorizontalLinearLayout>();
    // Runs the layout by hand. With one child there are no gaps to share the width among, so the
    // step can't come from a division by the count less one; the child goes to -300 / 2 = -150.
    layout->CalculateLayoutInputVertical();
    EXPECT_EQ(only->localPosition(), Vector3(-150.0f, 0.0f, 0.0f));
}

// ---- ShaderAlphaSetter ----

TEST_F(EffectsTest, ShaderAlphaFadesTheRenderersAndOnlyOpaqueOnesCastShadows) {
    auto* go = engine::GameObject::Create("Prop");
    auto* body = go->AddComponent<engine::MeshRenderer>();
    auto* part = engine::GameObject::Create("Part");
    part->transform()->SetParent(go->transform());
    auto* partRenderer = part->AddComponent<engine::MeshRenderer>();
    auto* setter = go->AddComponent<ShaderAlphaSetter>();
    engine::MaterialPropertyBlock block;
    // 0.99 comes first to show that anything short of 1 counts as see-through. Shadows go off, on
    // and off again, so the test covers both directions of the switch.
    for (const float a : {0.99f, 1.0f, 0.25f}) {
        setter->SetAlpha(a);
        for (engine::Renderer* r : {static_cast<engine::Renderer*>(body), static_cast<engine::Renderer*>(partRenderer)}) {
            r->GetPropertyBlock(block);
            EXPECT_FLOAT_EQ(block.GetFloat("_Alpha"), a);
            EXPECT_EQ(r->castShadows(), a >= 1.0f) << a;
        }
    }
    // Puts the shadows back on while the setter still controls them. The fade to 0.5 that follows
    // must then leave them on.
    setter->SetAlpha(1.0f);
    setter->affectShadowCasting = false;
    setter->SetAlpha(0.5f);
    EXPECT_TRUE(body->castShadows());
}

// ---- RectransformsLine ----

class MarkersLineTest : public EffectsTest {
protected:
    // The start point stays at its default position, so the line runs from zero to `end`. Each
    // call builds a new line and points the field at it; earlier ones stay in the world.
    void Build(int markers, Vector2 end, float minStep) {
        auto* root = Rect("Line");
        line = root->gameObject()->AddComponent<RectransformsLine>();
        line->startPoint = Rect("Start", root);
        line->endPoint = Rect("End", root);
        line->endPoint->SetAnchoredPosition(end);
        line->minStep = minStep;
        for (int i = 0; i < markers; ++i) line->points.emplace_back(Rect("Marker", root));
    }
    RectransformsLine* line = nullptr;
};

TEST_F(MarkersLineTest, MarkersGoAtLeastMinStepApartAndThosePastTheEndHide) {
    // Ten markers spread evenly over 100 would stand 100 / 9 = 11.1 apart, less than the minimum
    // of 20, so the step becomes 20. Markers 0 to 5 land on 0 to 100; marker 6 would be at 120,
    // past the end.
    Build(10, {0.0f, 100.0f}, 20.0f);
    line->Redraw();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        engine::RectTransform* marker = line->points[static_cast<size_t>(i)].get();
        // Markers are hidden by a zero scale and not by deactivation, so they can be shown again
        // by scale alone.
        EXPECT_EQ(marker->localScale(), i <= 5 ? Vector3::one() : Vector3::zero());
        if (i <= 5) {
            EXPECT_NEAR(marker->anchoredPosition().y, 20.0f * static_cast<float>(i), 1e-3f);
        }
        // The line runs straight up, so markers stand upright, the hidden ones included.
        EXPECT_NEAR(marker->up().y, 1.0f, 1e-5f);
    }
}

TEST_F(MarkersLineTest, TheOffsetsShortenTheLineAtBothEnds) {
    Build(3, {100.0f, 0.0f}, 0.0f);
    line->startOffset = 10.0f;
    line->endOffset = 30.0f;
    line->Redraw();
    // The offsets leave 10 to 70 of the 100 long line. Three markers make two gaps of 60 / 2 = 30,
    // hence 10, 40 and 70.
    EXPECT_NEAR(line->points[0]->anchoredPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(line->points[1]->anchoredPosition().x, 40.0f, 1e-4f);
    EXPECT_NEAR(line->points[2]->anchoredPosition().x, 70.0f, 1e-4f);
}

TEST_F(MarkersLineTest, FewerThanTwoMarkersOrNoSpanDivideByNothing) {
    struct Case {
        int markers;
        Vector2 end;
        float minStep;
    };
    // One marker makes the count less one zero, and an end on top of the start leaves a length of
    // zero, so a plain division would give infinity or NaN. With no markers there is nothing to
    // place.
    for (const Case c : {Case{1, {0.0f, 50.0f}, 0.0f}, Case{0, {0.0f, 50.0f}, 0.0f}, Case{3, {0.0f, 0.0f}, 0.0f}}) {
        SCOPED_TRACE(c.markers);
        Build(c.markers, c.end, c.minStep);
        line->Redraw();
        for (const auto& marker : line->points) {
            EXPECT_TRUE(std::isfinite(marker->anchoredPosition().x) && std::isfinite(marker->anchoredPosition().y));
        }
        // The case without markers has no first element to look at.
        if (!line->points.empty()) {
            EXPECT_EQ(line->points[0]->anchoredPosition(), Vector2::zero()) << "the first marker sits at the start";
            EXPECT_EQ(line->points[0]->localScale(), Vector3::one());
        }
    }
}

TEST_F(MarkersLineTest, ItRedrawsLateEachFrameOnlyWhenAsked) {
    Build(2, {0.0f, 100.0f}, 0.0f);
    Frame();
    // With the flag off the frame moves nothing, so the second marker is still where it was
    // created. Nothing calls Redraw in this test: the move to 100 comes from the frame alone.
    EXPECT_EQ(line->points[1]->anchoredPosition(), Vector2::zero());
    line->update = true;
    Frame();
    EXPECT_NEAR(line->points[1]->anchoredPosition().y, 100.0f, 1e-4f);
}

// ---- MultipleGraphicsAlpha and MultipleGraphicsColor ----

TEST_F(EffectsTest, TheFanOutsGiveEveryGraphicTheAlphaOrTheColour) {
    auto* root = Rect("Group");
    auto* a = root->gameObject()->AddComponent<engine::Image>();
    auto* b = Rect("Child", root)->gameObject()->AddComponent<engine::Image>();
    a->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    // Starts at half alpha to show that the value replaces the old one: 0.25 is expected, where
    // multiplying would give 0.125.
    b->SetColor({0.0f, 1.0f, 0.0f, 0.5f});
    auto* alpha = root->gameObject()->AddComponent<MultipleGraphicsAlpha>();
    alpha->Reset();
    alpha->Alpha = 0.25f;
    Frame();
    EXPECT_EQ(a->color(), engine::Color(1.0f, 0.0f, 0.0f, 0.25f));
    EXPECT_EQ(b->color(), engine::Color(0.0f, 1.0f, 0.0f, 0.25f));

    // This component writes its alpha during the frame, so it is switched off before the colours
    // are put to the test.
    alpha->SetEnabled(false);
    auto* colour = root->gameObject()->AddComponent<MultipleGraphicsColor>();
    colour->Reset();
    // Takes effect inside the call: no frame runs before the checks, while Alpha is a plain field
    // that shows only after the next one. The alpha of the colour is written as well, so both
    // images end at 1.
    colour->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(a->color(), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(b->color(), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
}

// ---- UICull ----

TEST_F(EffectsTest, CullingHidesTheGraphicsWhileTheObjectFacesAway) {
    auto* card = Rect("Card");
    auto* image = card->gameObject()->AddComponent<engine::Image>();
    card->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // starts facing away: left as it is
    card->gameObject()->AddComponent<UICull>();
    Frame();
    EXPECT_TRUE(image->enabled());
    // One frame facing forward comes first, so that the turn to 120 degrees is a change of side
    // and not the starting side once more.
    card->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_TRUE(image->enabled());
    // The cosine of 120 degrees is -0.5, so the face points away and the image goes; at 60 degrees
    // it is 0.5 and the image comes back.
    card->SetLocalEulerAngles({0.0f, 120.0f, 0.0f});
    Frame();
    EXPECT_FALSE(image->enabled());
    card->SetLocalEulerAngles({0.0f, 60.0f, 0.0f});
    Frame();
    EXPECT_TRUE(image->enabled());
}

TEST_F(EffectsTest, CullingWithoutGraphicsSwitchesItselfOff) {
    auto* cull = Rect("Empty")->gameObject()->AddComponent<UICull>();
    // No frame has run yet, so the component must have switched itself off while it was being
    // added.
    EXPECT_FALSE(cull->enabled());
}

// ---- UISpritePivot ----

TEST_F(EffectsTest, TheSpritePivotFollowsTheSpriteOrSwitchesOffWithoutAnImage) {
    auto* rect = Rect("Icon");
    // An unusual pivot, so that the value read back can't be mistaken for a centred default.
    rect->SetPivot({0.0f, 1.0f});
    auto* pivot = rect->gameObject()->AddComponent<UISpritePivot>();
    EXPECT_EQ(pivot->Pivot(), Vector2(0.0f, 1.0f));
    EXPECT_FALSE(pivot->enabled()) << "no image";

    auto* other = Rect("Image");
    other->SetPivot({0.0f, 0.0f});
    // The image goes on before the pivot component, which otherwise switches itself off as in the
    // first half of this test.
    auto* image = other->gameObject()->AddComponent<engine::Image>();
    auto* withImage = other->gameObject()->AddComponent<UISpritePivot>();
    EXPECT_EQ(withImage->Pivot(), Vector2(0.0f, 0.0f)) << "no sprite: its own pivot";
    engine::Texture texture(64, 32);
    // The sprite is set after the component has started, and a single frame is enough for it to be
    // noticed. The rectangle's pivot then moves from its corner to the centre, the pivot of this
    // texture.
    image->SetSprite(&texture);
    Frame();
    EXPECT_EQ(other->pivot(), Vector2(0.5f, 0.5f));
}

// ---- PositionLerper and TransformLerper ----

TEST_F(EffectsTest, APositionLerperAddsItsDispersionAtEveryProgress) {
    auto* from = engine::GameObject::Create("From")->transform();
    auto* to = engine::GameObject::Create("To")->transform();
    to->SetPosition({0.0f, 10.0f, 0.0f});
    auto* lerper = engine::GameObject::Create("Card")->AddComponent<PositionLerper>();
    lerper->InitSelf(from, to);
    lerper->collinearDispersion = 1.0f;
    lerper->ortogonalDispersion = 2.0f;
    // The direction is (0, 1), so the offset is 1 x (0, 1) + 2 x (-1, 0) = (-2, 1) throughout. At
    // half way the card is at (-2, 6). The offset does not fade at the ends, so the card never
    // lands exactly on either transform.
    for (const float p : {0.0f, 0.5f, 1.0f}) {
        lerper->progress = p;
        Frame();
        // Along +y, across is (-1, 0).
        EXPECT_NEAR(lerper->transform()->position().x, -2.0f, 1e-5f);
        EXPECT_NEAR(lerper->transform()->position().y, 10.0f * p + 1.0f, 1e-5f);
    }
}

TEST_F(EffectsTest, ATransformLerperMovesAtOnceOrLateOnTopOfTheAnimation) {
    auto* go = engine::GameObject::Create("Blade");
    auto* lerper = go->AddComponent<TransformLerper>();
    lerper->posOne = {0.0f, 0.0f, 0.0f};
    lerper->posTwo = {10.0f, 0.0f, 0.0f};
    // Held to 1, so the object ends on posTwo and not at 20. The move is made within the call,
    // before any frame.
    lerper->Lerp(2.0f);  // clamped
    EXPECT_EQ(go->transform()->localPosition(), Vector3(10.0f, 0.0f, 0.0f));
    Frame();
    EXPECT_FALSE(lerper->enabled()) << "without the override it switches itself off";

    lerper->animationOverride = true;
    lerper->additive = true;
    // The resting position that is taken off the animated one in additive mode: (0, 6, 0) - (0, 5,
    // 0) leaves (0, 1, 0), and the half-way point (5, 0, 0) on top of it gives (5, 1, 0).
    lerper->defPos = {0.0f, 5.0f, 0.0f};
    auto* follower = engine::GameObject::Create("Follower")->transform();
    lerper->addOutTransform = follower;
    lerper->Lerp(0.5f);
    // The frame before had switched the component off, so Lerp itself must turn it on again for
    // the late step to run.
    EXPECT_TRUE(lerper->enabled());
    go->transform()->SetLocalPosition({0.0f, 6.0f, 0.0f});  // what the frame's animation placed
    Frame();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(5.0f, 1.0f, 0.0f));
    // The blade has no parent, so its local position is also its world position and the follower
    // can be compared with the same numbers.
    EXPECT_EQ(follower->position(), Vector3(5.0f, 1.0f, 0.0f));
}

// ---- Shader feeders ----

TEST_F(EffectsTest, TheRadialGradientGetsItsOwnMaterialAndItsValues) {
    auto* go = Rect("Glow")->gameObject();
    // The material is made on activation, so the shader name and the values have to be set before
    // it.
    go->SetActive(false);
    auto* image = go->AddComponent<engine::Image>();
    auto* params = go->AddComponent<UIRadGradShaderParams>();
    params->gradientShader = "RadialGradient";
    params->hardness = 0.75f;
    go->SetActive(true);
    engine::Material* material = image->material();
    // The pointer is followed below, so a missing material has to end the test here.
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader(), "RadialGradient");
    EXPECT_FLOAT_EQ(material->GetFloat("_Hardness"), 0.75f);
    // Nothing in this test sets the transform or colour A, so these two checks pin their default
    // values.
    EXPECT_EQ(material->GetVector("_Transform"), engine::Vector4(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(material->GetColor("_ColorA"), engine::Color::white());
    params->colorB = {1.0f, 0.0f, 0.0f, 1.0f};
    // Writing the field alone does not count as an update, so the call is made by hand. The check
    // reads through the pointer taken earlier: the same material is changed in place and not
    // replaced.
    params->UpdateMaterial();
    EXPECT_EQ(material->GetColor("_ColorB"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(EffectsTest, TheTrailGetsTheSpriteAndItsAtlasPartOnItsOwnMaterial) {
    engine::Texture atlas(256, 128);
    auto* go = engine::GameObject::Create("Trail");
    go->SetActive(false);
    go->AddComponent<engine::ParticleSystem>();
    auto* renderer = go->AddComponent<engine::ParticleSystemRenderer>();
    auto* trail = go->AddComponent<ParticlesTrailTexture>();
    trail->sprite = &atlas;
    // Given in pixels and passed on as fractions of the atlas: 64 / 256 = 0.25, 32 / 128 = 0.25,
    // 128 / 256 = 0.5 and 64 / 128 = 0.5.
    trail->spriteRect = {64.0f, 32.0f, 128.0f, 64.0f};
    go->SetActive(true);
    engine::MaterialPropertyBlock block;
    // Property blocks are kept per material slot, so the index must be the trail's; slot 0 belongs
    // to the particles and must stay without one.
    renderer->GetPropertyBlock(block, ParticlesTrailTexture::TRAIL_MATERIAL_INDEX);
    EXPECT_EQ(block.GetTexture("_MainTex"), &atlas);
    EXPECT_EQ(block.GetVector("_AtlasRect"), engine::Vector4(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_FALSE(renderer->HasPropertyBlock(0)) << "the particles' own material is left alone";
    trail->SetTexture(nullptr);  // nothing changes
    renderer->GetPropertyBlock(block, ParticlesTrailTexture::TRAIL_MATERIAL_INDEX);
    EXPECT_EQ(block.GetTexture("_MainTex"), &atlas);
}

// ---- RectBlobEffect ----

TEST_F(EffectsTest, TheBlobSwellsAndSinksByTheDistanceOfTheMovingRectangle) {
    auto* parent = Rect("Panel");
    parent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 200.0f);
    auto* blobRect = Rect("Blob", parent);
    blobRect->SetLocalPosition({0.0f, 0.0f, 5.0f});
    auto* effect = blobRect->gameObject()->AddComponent<RectBlobEffect>();
    auto* mover = Rect("Mover", parent);
    mover->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 40.0f);
    effect->Init(mover);
    effect->parent = parent;
    effect->baseSize = {100.0f, 100.0f};
    effect->baseSizeScaleCoeff = 0.75f;  // k = 0.75 x 200 / 100 = 1.5
    // Both curves are highest at distance 0, so the blob is largest and furthest displaced when
    // the mover is right over it. At t = 0.5 the scale curve gives 1.5 and the offset curve also
    // 1.5.
    effect->scaleCurve = engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 1.0f);
    effect->zOffsetCurve = engine::AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 0.0f);
    // The mover is 40 wide, so its half-width is 20 and a distance of 10 gives 10 / 20 = 0.5.
    mover->SetLocalPosition({10.0f, 0.0f, 0.0f});  // half a half-width away: t = 0.5
    Frame();
    // Curve value times k: 1.5 x 1.5 = 2.25. The depth offset is not multiplied by k and is
    // subtracted from the starting depth, 5 - 1.5 = 3.5.
    EXPECT_NEAR(blobRect->localScale().x, 1.5f * 1.5f, 1e-4f);
    EXPECT_NEAR(blobRect->localPosition().z, 5.0f - 1.5f, 1e-4f);
}

}  // namespace
