/*
 * Checks that a tap on the coin counter leaves the top bar as a navigation request for the store's
 * coin offers. A recording controller takes the place of the real one and keeps the requests.
 */
#include "game/ui/TopBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/UIController.h"
#include "game/ui/bars/UIResourceCounter.h"
#include "game/ui/windows/StoreNavigationDataUI.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/TestWorld.h"

namespace {

// Notes the store placement of every store request it is handed.
class RecordingUIController : public UIController {
public:
    std::vector<StoreNavigationDataUI::StorePlacement> storeRequests;
    int otherRequests = 0;

    // Doesn't call the base method, so a request is noted and no screen is opened. Requests of
    // other types are only counted.
    void Navigate(const AbstractNavigationDataUI* request) override {
        if (auto* store = dynamic_cast<const StoreNavigationDataUI*>(request))
            storeRequests.push_back(store->Placement);
        else
            ++otherRequests;
    }

    static void Reflect(engine::TypeBuilder<RecordingUIController>& t) { t.Base<UIController>(); }
};

}  // namespace

REFLECT_TYPE(RecordingUIController);

namespace {

class TopBarTest : public testing_support::TestWorld {};

TEST_F(TopBarTest, ATapOnTheCoinCounterOpensTheStoreAtItsCoinOffers) {
    auto* controller = engine::GameObject::Create("UI")->AddComponent<RecordingUIController>();
    // Registered under the base type, so code asking the container for a UIController gets the
    // recorder.
    DIContainerTestAccess::RegisterAs<UIController>(controller);

    auto* bar = engine::GameObject::Create("TopBar");
    // The bar stays inactive until its counter is assigned, so it first becomes active fully
    // wired.
    bar->SetActive(false);
    auto* topBar = bar->AddComponent<TopBar>();
    auto* counterObject = engine::GameObject::Create("Coins");
    counterObject->transform()->SetParent(bar->transform());
    topBar->coinsCounter = counterObject->AddComponent<UIResourceCounter>();
    bar->SetActive(true);

    engine::PointerEventData click;
    topBar->coinsCounter->OnPointerClick(click);
    EXPECT_EQ(controller->storeRequests,
              (std::vector<StoreNavigationDataUI::StorePlacement>{StoreNavigationDataUI::StorePlacement::Coins}));
    EXPECT_EQ(controller->otherRequests, 0);
    // Pins the number behind the name, so reordering the enum is noticed.
    EXPECT_EQ(static_cast<int>(StoreNavigationDataUI::StorePlacement::Coins), 2);
}

}  // namespace
