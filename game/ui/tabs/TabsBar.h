#pragma once
// TabsBar: a bar of tab buttons, each paired with a window; one tab window is meant to be open.
// Selecting a tab opens its window and closes the others; the buttons follow the windows: any
// open of a tab window, also from elsewhere (navigation), moves the selection to its tab.
#include <vector>

#include "engine/runtime/Component.h"
#include "game/ui/tabs/TabData.h"

class TabsBar : public engine::Behaviour {
public:
    std::vector<TabData> tabs;  // in display order

    // Closes the other tabs' open windows and opens this tab's window.
    void SetTabSelected(TabButton* tabButton);
    // SetTabSelected with the first tab's button.
    void SetDafault();
    // Closes every tab's window.
    void CloseTabs();
    TabButton* CurrentTabButton() const { return currentTabButton.get(); }

    void Awake() override;
    void OnEnable() override;

    static void Reflect(engine::TypeBuilder<TabsBar>& t);

private:
    void HandleTabClicked(TabButton* tabButton);
    void HandleWindowOpened(UIWindow* window);

    engine::Ref<TabButton> currentTabButton;
};
