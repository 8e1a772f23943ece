/*
 * Keeps tab buttons and windows in step, with the windows leading. A click goes through
 * HandleTabClicked to SetTabSelected, which closes the other windows and opens the chosen one;
 * that window's Opened then reaches HandleWindowOpened, which updates the current tab and the
 * buttons' looks. A window opened from elsewhere enters at that last step, so both ways end in the
 * same state.
 */
#include "game/ui/tabs/TabsBar.h"

#include "game/ui/tabs/INotificationEventProvider.h"

void TabData::Reflect(engine::TypeBuilder<TabData>& t) {
    t.Field("tabButton", &TabData::tabButton).Field("window", &TabData::window);
}

REFLECT_TYPE(TabData);

void TabsBar::Awake() {
    for (const TabData& tab : tabs) {
        // The cast gives null for a missing window and for one that counts no notifications; such
        // tabs get no provider.
        auto* provider = dynamic_cast<INotificationEventProvider*>(tab.window.get());
        if (provider && tab.tabButton) tab.tabButton->SetNotificationProvider(provider);
    }
}

// On the very first enable no tab is current yet: only the open tab windows close, and the
// first tab becomes current without its window opening.
void TabsBar::OnEnable() {
    // On a later enable this opens the window of the tab that was current before.
    SetTabSelected(currentTabButton.get());
    for (const TabData& tab : tabs) {
        if (!currentTabButton) currentTabButton = tab.tabButton;
        if (tab.tabButton) SubscribeWhileEnabled(tab.tabButton->Clicked, &TabsBar::HandleTabClicked);
        if (tab.window) SubscribeWhileEnabled(tab.window->Opened, &TabsBar::HandleWindowOpened);
    }
}

void TabsBar::SetTabSelected(TabButton* tabButton) {
    currentTabButton = tabButton;
    UIWindow* selected = nullptr;
    for (const TabData& tab : tabs) {
        UIWindow* window = tab.window.get();
        if (tab.tabButton.get() == currentTabButton.get()) {
            // Only remembered here and opened after the loop, so the other windows have been told
            // to close before this one opens.
            selected = window;
        } else if (window && window->IsOpened()) {
            window->Close();
        }
    }
    // The buttons' looks change only through the window's Opened.
    if (currentTabButton && selected) selected->Open();
}

void TabsBar::SetDafault() {
    if (!tabs.empty()) SetTabSelected(tabs.front().tabButton.get());
}

void TabsBar::CloseTabs() {
    for (const TabData& tab : tabs)
        if (tab.window) tab.window->Close();
}

void TabsBar::HandleTabClicked(TabButton* tabButton) {
    // A click on the current tab is ignored, so its window is not opened a second time.
    if (tabButton != currentTabButton.get()) SetTabSelected(tabButton);
}

void TabsBar::HandleWindowOpened(UIWindow* window) {
    for (const TabData& tab : tabs) {
        if (tab.window.get() == window) {
            currentTabButton = tab.tabButton;
            if (tab.tabButton) tab.tabButton->SetSelected(true, false);
        } else {
            if (tab.tabButton) tab.tabButton->SetSelected(false, false);
            // Needed for opens that did not come through SetTabSelected, where the previous tab's
            // window has not been closed yet.
            if (tab.window) tab.window->Close();
        }
    }
}

void TabsBar::Reflect(engine::TypeBuilder<TabsBar>& t) {
    t.Base<engine::Behaviour>().Field("tabs", &TabsBar::tabs).Method("SetDafault", &TabsBar::SetDafault).Method(
        "CloseTabs", &TabsBar::CloseTabs);
}

REFLECT_TYPE(TabsBar);
