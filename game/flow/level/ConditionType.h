#pragma once
// How an object's own difficulty is compared with its chunk's. The values are fixed: data names them.
enum class ConditionType : int {
    Equal = 0,
    NotEqual = 1,
    Less = 2,
    LessOrEqual = 3,
    Greater = 4,
    GreaterOrEqual = 5,
};
