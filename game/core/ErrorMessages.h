#pragma once
// Error texts shared by several lookups.

struct ErrorMessages {
    static constexpr const char* NoUpgradableLevelData = "Level data for upgradable value does not exist!";
};
