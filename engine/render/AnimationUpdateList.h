#pragma once
// The components a per-frame system advances (animators, sequences, particle
// systems): added when they start running, removed when they stop. Safe to change
// during a walk: items added wait for the next walk, items removed are skipped.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class AnimationUpdateList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        if (walking_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }
    void Clear() {
        if (walking_ > 0) {
            std::fill(items_.begin(), items_.end(), nullptr);
            holes_ = true;
        } else {
            items_.clear();
        }
    }
    size_t size() const {
        return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](T* t) { return t; }));
    }

    template <class F>
    void ForEach(F&& f) {
        ++walking_;
        for (size_t i = 0, n = items_.size(); i < n; ++i)
            if (T* item = items_[i]) f(item);
        if (--walking_ == 0 && holes_) {
            items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
            holes_ = false;
        }
    }

private:
    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace engine
