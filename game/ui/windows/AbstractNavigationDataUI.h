#pragma once
// A request that a screen hands to the user-interface root to send the player to an area. The
// screen creates it, hands it over and does not keep it; the root routes it by its type.
class AbstractNavigationDataUI {
public:
    virtual ~AbstractNavigationDataUI() = 0;

protected:
    AbstractNavigationDataUI() = default;
    AbstractNavigationDataUI(const AbstractNavigationDataUI&) = default;
    AbstractNavigationDataUI& operator=(const AbstractNavigationDataUI&) = default;
};

inline AbstractNavigationDataUI::~AbstractNavigationDataUI() = default;
