#pragma once
// The base of the store's own navigation record; nothing reads either.
class UINavigationData {
public:
    virtual ~UINavigationData() = 0;

protected:
    UINavigationData() = default;
    UINavigationData(const UINavigationData&) = default;
    UINavigationData& operator=(const UINavigationData&) = default;
};

inline UINavigationData::~UINavigationData() = default;
