/*
 * Checks that TextMeshOutlineShadow copies a label's text and a faded form of its alpha to a set
 * of shadow meshes. The copying happens during Frame, so the tests change the source text, run a
 * frame and then read the shadows. A further frame with the same source must leave the shadows as
 * they are.
 */
#include "game/ui/graphics/TextMeshOutlineShadow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextMesh;

class TextMeshOutlineShadowTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* go = GameObject::Create("Label");
        text = go->AddComponent<TextMesh>();
        for (auto*& s : shadows) {
            s = GameObject::Create("Shadow")->AddComponent<TextMesh>();
            s->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
        }
        // The label is inactive while the effect is added, so the shadow list is already filled
        // when the object is activated.
        go->SetActive(false);
        effect = go->AddComponent<TextMeshOutlineShadow>();
        effect->shadows = {shadows[0], shadows[1]};
        go->SetActive(true);
    }

    TextMesh* text = nullptr;
    TextMesh* shadows[2] = {};
    TextMeshOutlineShadow* effect = nullptr;
};

TEST_F(TextMeshOutlineShadowTest, ShadowsTakeTheTextAndTheTenthPowerOfItsAlpha) {
    text->SetText("x3");
    text->SetColor({1, 1, 1, 0.5f});
    Frame();
    for (TextMesh* s : shadows) {
        EXPECT_EQ(s->text(), "x3");
        // 0.5 to the tenth is about 0.001, so the shadows all but vanish while the text is still
        // half visible.
        EXPECT_FLOAT_EQ(s->color().a, std::pow(0.5f, 10.0f));
        EXPECT_FLOAT_EQ(s->color().g, 0.2f);  // other channels kept
    }
}

TEST_F(TextMeshOutlineShadowTest, NothingIsCopiedWhileTheTextAndAlphaStayTheSame) {
    text->SetText("a");
    text->SetColor({1, 1, 1, 0.5f});
    Frame();
    // Only the shadow is altered, not the source. A copy made on every frame would overwrite these
    // values.
    shadows[0]->SetText("changed elsewhere");
    shadows[0]->SetColor({0, 0, 0, 1});
    Frame();
    EXPECT_EQ(shadows[0]->text(), "changed elsewhere");
    EXPECT_FLOAT_EQ(shadows[0]->color().a, 1.0f);
}

}  // namespace
