/*
 * Checks the widgets that draw a knife, and a panel that shows health. A knife level selects a
 * skin index; the root passes the knife, with or without an override level, to its parts, and each
 * part compares that skin with its own level to show or hide its object. The page tests build on
 * this: Init makes a model from the knife's template, dresses it for the page's level, and tints
 * and locks it while the knife is below that level. The fixtures wire real objects by hand, so the
 * tests compare active flags and material pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/UITextLocalization.h"
#include "game/progression/data/KnifeData.h"
#include "game/progression/screens/knives/CharacterGameUI.h"
#include "game/progression/screens/knives/KnifeDataDependencyRoot.h"
#include "game/progression/screens/knives/KnifeLevelIcon.h"
#include "game/progression/screens/knives/KnifeSkinLevelActivator.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// A knife of eight levels whose skins open at levels 0, 4 and 6.
std::unique_ptr<KnifeData> MakeKnife() {
    auto knife = std::make_unique<KnifeData>();
    knife->SetName("Kabar");
    knife->levelData.resize(8);
    // Levels 0 to 3 wear skin 0, levels 4 and 5 skin 1, levels 6 and 7 skin 2. The expectations
    // below rest on these ranges.
    knife->skins = {{0}, {4}, {6}};
    return knife;
}

class KnifeDisplayWidgetsTest : public testing_support::TestWorld {
protected:
    // A display model: a root with a blade shown from skin 1 on and a guard shown only with skin 0,
    // both drawn with the default material.
    KnifeDataDependencyRoot* MakeModel() {
        GameObject* go = GameObject::Create("Model");
        auto* root = go->AddComponent<KnifeDataDependencyRoot>();
        // The order matters: the tests reach the blade as entry 0 and the guard as entry 1, and
        // the material lists follow the same order through the child objects.
        root->childDependencies.emplace_back(MakePart(go, "Blade", ConditionType::GreaterOrEqual, 1));
        root->childDependencies.emplace_back(MakePart(go, "Guard", ConditionType::Equal, 0));
        return root;
    }
    KnifeSkinLevelActivator* MakePart(GameObject* parent, const std::string& name, ConditionType c, uint8_t level) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        // The renderer holds the address of the fixture's material, so a test can tell by pointer
        // whether a part is plain or tinted.
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&plain);
        auto* part = go->AddComponent<KnifeSkinLevelActivator>();
        part->condition = c;
        part->level = level;
        return part;
    }

    engine::Material plain;
    engine::Material tint;
};

TEST_F(KnifeDisplayWidgetsTest, ActivatorComparesTheSkinAtTheKnifesLevelOrTheOverride) {
    auto knife = MakeKnife();
    GameObject* go = GameObject::Create("Blade");
    auto* part = go->AddComponent<KnifeSkinLevelActivator>();
    part->condition = ConditionType::GreaterOrEqual;
    part->level = 1;
    // Skin 1 opens at level 4, and skin 2 at level 6 still satisfies "1 or more", so the part
    // stays visible from 4 up to 7.
    for (int level = 0; level < 8; ++level) {
        knife->SetLevel(level);
        part->UpdateData(knife.get());
        EXPECT_EQ(go->activeSelf(), level >= 4) << "knife level " << level;
    }
    // At its own level 0 the knife wears skin 0, which would hide the part; a visible part can
    // therefore only come from the override 5.
    knife->SetLevel(0);
    part->UpdateData(knife.get(), 5);
    EXPECT_TRUE(go->activeSelf()) << "level 5 wears skin 1 whatever the knife's own level";
    part->UpdateData(nullptr);
    EXPECT_FALSE(go->activeSelf()) << "no knife hides the part";
    // Shows the part again first, so that the call without a knife has something to hide. A null
    // knife wins over an override level.
    part->UpdateData(knife.get(), 5);
    part->UpdateData(nullptr, 5);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(KnifeDisplayWidgetsTest, EveryConditionComparesSkinWithLevel) {
    // The comparison needs no scene object, so a bare component on the stack will do.
    KnifeSkinLevelActivator part;
    part.level = 1;
    struct Case {
        ConditionType condition;
        bool below, equal, above;
    };
    // The three columns are the results for skins 0, 1 and 2 against the part's level 1; the skin
    // is the left operand, so Less holds for skin 0.
    const std::vector<Case> cases{{ConditionType::Equal, false, true, false},
                                  {ConditionType::NotEqual, true, false, true},
                                  {ConditionType::Less, true, false, false},
                                  {ConditionType::LessOrEqual, true, true, false},
                                  {ConditionType::Greater, false, false, true},
                                  {ConditionType::GreaterOrEqual, false, true, true}};
    for (const Case& c : cases) {
        part.condition = c.condition;
        EXPECT_EQ(part.IsConditionSatisfied(0), c.below) << static_cast<int>(c.condition);
        EXPECT_EQ(part.IsConditionSatisfied(1), c.equal) << static_cast<int>(c.condition);
        EXPECT_EQ(part.IsConditionSatisfied(2), c.above) << static_cast<int>(c.condition);
    }
    // A value that matches none of the conditions above gives false, even here where skin and
    // level are equal.
    part.condition = static_cast<ConditionType>(17);
    EXPECT_FALSE(part.IsConditionSatisfied(1));
}

TEST_F(KnifeDisplayWidgetsTest, RootHandsBothFormsToItsPartsInOrder) {
    auto knife = MakeKnife();
    KnifeDataDependencyRoot* model = MakeModel();
    GameObject* blade = model->childDependencies[0]->gameObject();
    GameObject* guard = model->childDependencies[1]->gameObject();
    // Level 5 wears skin 1: the blade's 1 >= 1 holds and the guard's 1 == 0 does not.
    knife->SetLevel(5);
    model->UpdateData(knife.get());
    EXPECT_TRUE(blade->activeSelf());
    EXPECT_FALSE(guard->activeSelf());
    // The override 2 wears skin 0 and swaps the two parts, although the knife itself stays at
    // level 5.
    model->UpdateData(knife.get(), 2);
    EXPECT_FALSE(blade->activeSelf());
    EXPECT_TRUE(guard->activeSelf());
}

// A page of the knife card: the model for the page's level, under a root, with a lock and a label.
class KnifeLevelIconTest : public KnifeDisplayWidgetsTest {
protected:
    void SetUp() override {
        KnifeDisplayWidgetsTest::SetUp();
        knife = MakeKnife();
        template_ = MakeModel()->gameObject();
        // The template is an ordinary object of the test world, so a test can change its parts
        // before Init copies them.
        knife->uiPrefab = template_;
        GameObject* go = GameObject::Create("Page");
        icon = go->AddComponent<KnifeLevelIcon>();
        GameObject* root = GameObject::Create("KnifeRoot");
        root->transform()->SetParent(go->transform(), false);
        icon->knifeRoot = root->transform();
        lock = GameObject::Create("Lock");
        lock->transform()->SetParent(go->transform(), false);
        icon->lockObject = lock;
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(go->transform(), false);
        label->AddComponent<engine::Text>();
        auto* localized = label->AddComponent<UITextLocalization>();
        table.ParseText("Key,English\nunlock_level,Level {0}\n");
        localization = GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        localization->localeFile = &table;
        localization->languages = {{LocalizationLanguageKey::English, {}}};
        localized->localizationManager = localization;
        // Keeps the table's own letter case, which the expected "Level 7" relies on.
        localized->toUpperCase = false;
        localized->SetKey("unlock_level");
        icon->unlockLevelLabel = localized;
        icon->lockMaterial = &tint;
    }
    // Lists the current model's materials, blade first. The page must hold a model when this is
    // called.
    std::vector<engine::Material*> Materials() const {
        std::vector<engine::Material*> out;
        // Passing true includes inactive objects, so a part hidden by its skin still has its entry
        // and the list keeps two elements.
        for (auto* r : icon->KnifeModel()->GetComponentsInChildren<engine::MeshRenderer>(true))
            out.push_back(r->sharedMaterial());
        return out;
    }

    std::unique_ptr<KnifeData> knife;
    GameObject* template_ = nullptr;
    KnifeLevelIcon* icon = nullptr;
    GameObject* lock = nullptr;
    LocaleScriptableObject table;
    LocalizationManager* localization = nullptr;
};

// The page's level, not the knife's, chooses the skin: page 6 wears skin 2, so the blade shows and
// the guard does not, while the knife at level 2 would wear skin 0.
TEST_F(KnifeLevelIconTest, PageAheadOfTheKnifeIsTintedAndLockedUntilTheKnifeGetsThere) {
    knife->SetLevel(2);
    icon->Init(knife.get(), 6, false, nullptr);
    ASSERT_NE(icon->KnifeModel(), nullptr);
    EXPECT_EQ(icon->KnifeModel()->transform()->parent(), icon->KnifeRoot());
    EXPECT_EQ(icon->SkinLevel(), 2);
    EXPECT_EQ(Materials(), (std::vector<engine::Material*>{&tint, &tint}));
    EXPECT_TRUE(lock->activeSelf());
    // Levels count from 0 and the label from 1, so page 6 reads 7.
    EXPECT_EQ(icon->unlockLevelLabel->label()->text(), "Level 7");
    EXPECT_TRUE(icon->KnifeModel()->childDependencies[0]->gameObject()->activeSelf());
    EXPECT_FALSE(icon->KnifeModel()->childDependencies[1]->gameObject()->activeSelf());

    // Reaching the page's level is enough to unlock it; the knife need not pass it.
    knife->SetLevel(6);
    // Kept to compare with the new model. Destruction waits for the end of the frame, so the old
    // object can still be asked about its state.
    KnifeDataDependencyRoot* oldModel = icon->KnifeModel();
    icon->Init(knife.get(), 6, false, nullptr);
    EXPECT_NE(icon->KnifeModel(), oldModel) << "a new model each time";
    EXPECT_TRUE(oldModel->gameObject()->IsDestroying());
    EXPECT_EQ(Materials(), (std::vector<engine::Material*>{&plain, &plain}));
    EXPECT_FALSE(lock->activeSelf());
}

// Page 1 wears skin 0, which hides the blade and shows the guard, yet the blade is the part that
// gets tinted. What counts is whether a part was active in the template, not what the skin shows
// afterwards.
TEST_F(KnifeLevelIconTest, SetModelTintedRestoresEachRenderersOwnMaterialAndSkipsPartsHiddenAtCreation) {
    // A material other than the guard's, so that putting one common material back on every
    // renderer would fail the test.
    engine::Material other;
    GameObject* blade = template_->transform()->GetChild(0)->gameObject();
    blade->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&other);
    GameObject* guard = template_->transform()->GetChild(1)->gameObject();
    guard->SetActive(false);
    // The knife is past page 1, so Init leaves the model untinted and the test controls the tint
    // itself.
    knife->SetLevel(7);
    icon->Init(knife.get(), 1, false, nullptr);
    icon->SetModelTinted(true);
    EXPECT_EQ(Materials(), (std::vector<engine::Material*>{&tint, &plain}));
    icon->SetModelTinted(false);
    EXPECT_EQ(Materials(), (std::vector<engine::Material*>{&other, &plain}));
}

TEST_F(KnifeLevelIconTest, KnifeWithoutTemplateHoldsNoModelAndKeepsItsLevel) {
    icon->Init(knife.get(), 3, false, nullptr);
    ASSERT_NE(icon->KnifeModel(), nullptr);
    knife->uiPrefab = nullptr;
    // Switched off by hand so that a redraw which did draw the lock for page 5 would be noticed.
    lock->SetActive(false);
    icon->Init(knife.get(), 5, false, nullptr);
    EXPECT_EQ(icon->KnifeModel(), nullptr);
    EXPECT_EQ(icon->KnifeLevel(), 3) << "the level is not updated without a model";
    icon->Redraw();
    EXPECT_FALSE(lock->activeSelf()) << "nothing is drawn";
    EXPECT_EQ(icon->KnifeRoot()->childCount(), 1) << "only the old model, going at the end of the frame";
}

TEST_F(KnifeDisplayWidgetsTest, CharacterPanelShowsHealthAsSliderAndText) {
    GameObject* go = GameObject::Create("Panel");
    auto* panel = go->AddComponent<CharacterGameUI>();
    panel->hpSlider = GameObject::Create("Hp")->AddComponent<engine::Slider>();
    panel->hpLabel = GameObject::Create("HpLabel")->AddComponent<engine::Text>();
    // The slider's range runs up to the maximum health, so it takes the raw 3 of 5 and not a
    // fraction.
    panel->UpdateHp(3, 5);
    EXPECT_FLOAT_EQ(panel->hpSlider->maxValue(), 5.0f);
    EXPECT_FLOAT_EQ(panel->hpSlider->value(), 3.0f);
    EXPECT_EQ(panel->hpLabel->text(), "3 / 5");
}

}  // namespace
