// Price buttons, advertisement buttons and the exchange widget on a wallet of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ColorScriptableObject.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/progression/screens/price/AdsButton.h"
#include "game/progression/screens/price/ResourceButton.h"
#include "game/progression/screens/price/ResourceChangeUI.h"
#include "game/services/ads/AdsManager.h"
#include "game/ui/controls/BaseEventButton.h"
#include "tests/support/FakeAdvertising.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;
using R = ResourceType;

// Fixture with a wallet of 4 coins and 3 gems and helpers that build buttons around it. The prices
// in the tests are chosen against these two amounts.
class PriceButtonsTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        coinIcon = std::make_unique<engine::Texture>(2, 2);
        gemIcon = std::make_unique<engine::Texture>(2, 2);
        // The third value is the exchange rate used below: a coin counts 1 and a gem 10, so one
        // gem covers up to ten coins.
        wallet.resourcesData = {{R::Coin, false, 1, {}, 0, 0}, {R::Gem, false, 10, {}, 0, 0}};
        wallet.resourcesData[0].icon = coinIcon.get();
        wallet.resourcesData[1].icon = gemIcon.get();
        wallet.Set(R::Coin, 4);
        wallet.Set(R::Gem, 3);
        // Different from white, so the disabled look can be told from the normal one by colour
        // alone.
        grey.Value = Color(0.5f, 0.5f, 0.5f, 1.0f);
        sprites[0] = std::make_unique<engine::Texture>(2, 2);
        sprites[1] = std::make_unique<engine::Texture>(2, 2);
    }

    // Woken and put to sleep again: what it is then given by hand stays (injection runs before Awake).
    template <class T>
    static T* Inactive(const std::string& name) {
        auto* go = GameObject::Create(name);
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        // The first activation runs Awake. The caller then fills in the fields and activates the
        // object again, so the component is enabled with its parts in place.
        go->SetActive(true);
        go->SetActive(false);
        return component;
    }
    // A price button with every part set, or without its label and sprites.
    ResourceButton* MakeButton(bool full = true) {
        auto* button = Inactive<ResourceButton>("Price");
        button->resourcesStorage = &wallet;
        // The inner button is an object of its own, not a child of the price button, so
        // deactivating the price button leaves it active.
        button->baseButton = GameObject::Create("Inner")->AddComponent<BaseEventButton>();
        button->changeColorGraphics = {GameObject::Create("Back")->AddComponent<engine::Image>()};
        button->noResColor = &grey;
        button->resIcon = GameObject::Create("Icon")->AddComponent<engine::Image>();
        // Without these parts the button has to manage with its tint and icon.
        if (full) {
            button->countLabel = GameObject::Create("Count")->AddComponent<engine::Text>();
            button->buttonImage = GameObject::Create("Face")->AddComponent<engine::Image>();
            button->defaultSprite = sprites[0].get();
            button->noResSprite = sprites[1].get();
            button->format = "x{0}";
        }
        // Comes last, so that the button is enabled only after its wallet and graphics are set.
        button->gameObject()->SetActive(true);
        return button;
    }
    // MakeButton gives each button one tinted graphic, so the first entry speaks for the whole
    // button.
    static Color Tint(const ResourceButton* button) { return button->changeColorGraphics[0]->color(); }

    ResourcesStorage wallet;
    ColorScriptableObject grey;
    std::unique_ptr<engine::Texture> coinIcon, gemIcon;
    std::unique_ptr<engine::Texture> sprites[2];
};

TEST_F(PriceButtonsTest, APriceButtonShowsItsPriceAndLooksDisabledWhileTheWalletCannotPay) {
    struct Row {
        int price;
        bool affordable;
    };
    // With 4 coins held, the price 4 is the boundary: an exact match can still be paid, and 5 is
    // the first price that cannot.
    for (const Row row : {Row{4, true}, Row{3, true}, Row{5, false}}) {
        auto* button = MakeButton();
        button->SetPrice(ResourceValue(R::Coin, row.price));
        EXPECT_EQ(button->countLabel->text(), "x" + std::to_string(row.price));
        EXPECT_EQ(button->resIcon->sprite(), coinIcon.get());
        EXPECT_EQ(Tint(button), row.affordable ? Color::white() : grey.Value) << row.price;
        EXPECT_EQ(button->buttonImage->sprite(), row.affordable ? sprites[0].get() : sprites[1].get());
    }
}

TEST_F(PriceButtonsTest, APriceButtonFollowsItsOwnResourceOnlyAndOnlyWhileEnabled) {
    auto* button = MakeButton(false);  // no label and no sprites: it only tints
    // Two coins short, so the button starts out grey.
    button->SetPrice(ResourceValue(R::Coin, 6));
    EXPECT_EQ(Tint(button), grey.Value);
    wallet.Add(R::Gem, 100);
    EXPECT_EQ(Tint(button), grey.Value);
    // Brings the wallet to exactly 6 coins. The button turns white without another SetPrice,
    // because it listens to the wallet.
    wallet.Add(R::Coin, 2);
    EXPECT_EQ(Tint(button), Color::white());
    button->gameObject()->SetActive(false);
    // An empty wallet would turn the button grey, but a disabled one does not react and keeps its
    // last colour.
    wallet.Set(R::Coin, 0);
    EXPECT_EQ(Tint(button), Color::white());
    button->gameObject()->SetActive(true);
    // After enabling, the next change reaches the button again: 1 coin against the price 6 makes
    // it grey.
    wallet.Set(R::Coin, 1);
    EXPECT_EQ(Tint(button), grey.Value);
}

// The widget shows the missing amount and sets its price on an ordinary price button, so
// affordability is shown by that button's own logic.
TEST_F(PriceButtonsTest, TheExchangeOffersWhatIsLackingAtTheChangeRates) {
    auto* change = Inactive<ResourceChangeUI>("Exchange");
    change->resourcesStorage = &wallet;
    change->getResCount = GameObject::Create("Lack")->AddComponent<engine::Text>();
    change->getResIcon = GameObject::Create("LackIcon")->AddComponent<engine::Image>();
    change->exchangeButton = MakeButton();
    change->gameObject()->SetActive(true);
    int exchanged = 0;
    change->ResourcesExchanged.Subscribe([&] { ++exchanged; });

    // 10 coins wanted, 4 held: 6 lacking, worth ceil(6 x 1 / 10) = 1 gem.
    change->Redraw(ResourceValue(R::Coin, 10), R::Gem);
    EXPECT_EQ(change->getResCount->text(), "6");
    EXPECT_EQ(change->getResIcon->sprite(), coinIcon.get());
    EXPECT_EQ(change->exchangeButton->PriceValue(), ResourceValue(R::Gem, 1));
    EXPECT_EQ(Tint(change->exchangeButton.get()), Color::white());

    // Raises the click event directly, without pointer input. The wallet gains the 6 missing coins
    // and pays 1 gem, going from 4 and 3 to 10 and 2.
    change->exchangeButton->Clicked().Invoke();
    EXPECT_EQ(wallet.GetCount(R::Coin), 10);
    EXPECT_EQ(wallet.GetCount(R::Gem), 2);
    EXPECT_EQ(exchanged, 1);

    // Nothing lacking any more: a second click spends and reports nothing.
    change->exchangeButton->Clicked().Invoke();
    EXPECT_EQ(wallet.GetCount(R::Gem), 2);
    EXPECT_EQ(wallet.GetCount(R::Coin), 10);
    EXPECT_EQ(exchanged, 1);
}

// The count label and the icon are left unset here, so this also runs Redraw without them.
TEST_F(PriceButtonsTest, AnExchangeTheWalletCannotPayChangesNothing) {
    auto* change = Inactive<ResourceChangeUI>("Exchange");
    change->resourcesStorage = &wallet;
    change->exchangeButton = MakeButton();
    change->gameObject()->SetActive(true);
    int exchanged = 0, failed = 0;
    change->ResourcesExchanged.Subscribe([&] { ++exchanged; });
    wallet.SpendFailed.Subscribe([&](R, int, int) { ++failed; });

    // 54 coins lacking are worth 6 gems; 3 are held.
    change->Redraw(ResourceValue(R::Coin, 58), R::Gem);
    // 58 wanted less 4 held is 54, and 54 / 10 = 5.4 is rounded up to 6.
    EXPECT_EQ(change->exchangeButton->PriceValue(), ResourceValue(R::Gem, 6));
    EXPECT_EQ(Tint(change->exchangeButton.get()), grey.Value);
    // The grey look does not block the click. The wallet refuses the payment and reports it once,
    // and no coins are added, so the payment has to succeed before anything is given.
    change->exchangeButton->Clicked().Invoke();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(exchanged, 0);
    EXPECT_EQ(wallet.GetCount(R::Coin), 4);
    EXPECT_EQ(wallet.GetCount(R::Gem), 3);

    // Disabled, the widget no longer answers its button.
    change->gameObject()->SetActive(false);
    // Now 50 gems would cover the price of 6, so an unchanged amount means that the click went
    // unanswered, not that it was refused.
    wallet.Set(R::Gem, 50);
    change->exchangeButton->Clicked().Invoke();
    EXPECT_EQ(wallet.GetCount(R::Gem), 50);
}

// The button takes its look from the advertisement manager: sprite and tint are the disabled ones
// at first, and both change when a rewarded video has loaded.
TEST_F(PriceButtonsTest, AnAdvertisementButtonLooksDisabledUntilAVideoIsReady) {
    // Declared before the manager, so it is destroyed after it.
    testing_support::FakeAdvertising advertising;
    AdsManager ads;
    // Initialization alone makes no video ready, so the button still has to come up disabled.
    advertising.FireInitialized();
    auto* button = Inactive<AdsButton>("Ad");
    button->adsManager = &ads;
    button->changeColorGraphics = {GameObject::Create("Back")->AddComponent<engine::Image>()};
    button->buttonImage = GameObject::Create("Face")->AddComponent<engine::Image>();
    button->defaultSprite = sprites[0].get();
    button->disabledSprite = sprites[1].get();
    button->disabledColor = &grey;
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->changeColorGraphics[0]->color(), grey.Value);
    EXPECT_EQ(button->buttonImage->sprite(), sprites[1].get());
    // Reports a loaded video under the manager's own rewarded id. The button follows at once, with
    // no frame run in between.
    advertising.Fire(engine::AdFormat::Rewarded, testing_support::AdCallback::Loaded, ads.RewardedAdId());
    EXPECT_EQ(button->changeColorGraphics[0]->color(), Color::white());
    EXPECT_EQ(button->buttonImage->sprite(), sprites[0].get());
}

}  // namespace
