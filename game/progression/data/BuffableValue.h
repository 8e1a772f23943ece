#pragma once
// Buffable values: a base value plus an accumulated fractional buff that never goes below 0.
#include <cmath>

class BuffableBase {
public:
    virtual ~BuffableBase() = default;
};

template <class T>
class BuffableValue : public BuffableBase {
public:
    BuffableValue() = default;
    explicit BuffableValue(T base) : baseValue_(base) {}

    T BaseValue() const { return baseValue_; }
    void SetBaseValue(T v) { baseValue_ = v; }
    float Buff() const { return buff_; }

    T Value() const { return GetBuffedValue(); }
    operator T() const { return GetBuffedValue(); }

    // Clamped at 0 from below.
    void AddBuff(float b) {
        buff_ += b;
        if (buff_ < 0) buff_ = 0;
    }
    // Stops at 0.
    void RemoveBuff(float b) { buff_ = b >= buff_ ? 0 : buff_ - b; }
    void ResetBuffs() { buff_ = 0; }

protected:
    virtual T GetBuffedValue() const = 0;

    T baseValue_{};
    float buff_ = 0;
};

// base + Buff x base, rounded down (in single precision).
class BuffableInt : public BuffableValue<int> {
public:
    using BuffableValue<int>::BuffableValue;

protected:
    int GetBuffedValue() const override {
        float base = static_cast<float>(baseValue_);
        return static_cast<int>(std::floor(base + buff_ * base));
    }
};

// base + base x Buff; the knife's magnet radius.
class BuffableFloat : public BuffableValue<float> {
public:
    using BuffableValue<float>::BuffableValue;

protected:
    float GetBuffedValue() const override { return baseValue_ + baseValue_ * buff_; }
};

// base + base x Buff; chances and factors.
class BuffablePercent : public BuffableValue<float> {
public:
    using BuffableValue<float>::BuffableValue;

protected:
    float GetBuffedValue() const override { return baseValue_ + baseValue_ * buff_; }
};
