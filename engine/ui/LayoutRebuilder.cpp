/*
 * Queues layout roots and runs layout passes over their subtrees. Marking climbs to the topmost
 * connected group and stores it once; RebuildDirty later takes the queue and rebuilds each root
 * that still exists. A pass finishes the horizontal axis before it calculates vertical sizes, so a
 * height can depend on the width just set. Queue and pass counter live in one shared static State.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct State {
    std::vector<Ref<RectTransform>> pending;
    std::vector<Ref<RectTransform>> working;
    // A depth and not a flag, so a forced rebuild nested in a pass does not reopen marking when it
    // ends.
    int rebuilding = 0;
};

State& Get() {
    static State s;
    // The static initializer registers the hook once, on first use. A world reset then drops the
    // queued roots.
    static const bool hooked = [] {
        World::AddResetHook([] {
            s.pending.clear();
            s.working.clear();
        });
        return true;
    }();
    (void)hooked;
    return s;
}

bool Usable(const Component* c) {
    auto* b = ComponentCast<Behaviour>(c);
    return !b || b->isActiveAndEnabled();
}

template <class I>
bool Has(const RectTransform* rect) {
    if (!rect) return false;
    const auto& list = rect->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i)
        if (ComponentCast<I>(list[i].get()) && Usable(list[i].get())) return true;
    return false;
}

template <class I, class F>
void ForEach(RectTransform* rect, F&& f) {
    const auto& list = rect->gameObject()->components();
    for (size_t i = 0; i < list.size(); ++i) {
        auto* c = ComponentCast<I>(list[i].get());
        if (c && Usable(list[i].get())) f(*c);
    }
}

// Elements report sizes bottom-up: a group needs its children's sizes first.
template <class F>
void Calculate(RectTransform* rect, F&& action) {
    if (!rect || !rect->gameObject()->activeInHierarchy()) return;
    // Sizes are gathered below a rect only if it holds a usable group; otherwise just its own
    // elements are asked.
    if (Has<ILayoutGroup>(rect)) {
        for (size_t i = 0; i < rect->children().size(); ++i)
            Calculate(ComponentCast<RectTransform>(rect->children()[i]), action);
    }
    ForEach<ILayoutElement>(rect, action);
}

// Controllers set rects top-down; a rect sizing itself goes before the groups on it.
template <class F>
void Control(RectTransform* rect, F&& action) {
    if (!rect || !rect->gameObject()->activeInHierarchy() || !Has<ILayoutController>(rect)) return;
    ForEach<ILayoutSelfController>(rect, action);
    // Self controllers are layout controllers too, so they are filtered out here to keep them from
    // running twice.
    ForEach<ILayoutController>(rect, [&](ILayoutController& c) {
        if (!dynamic_cast<ILayoutSelfController*>(&c)) action(c);
    });
    for (size_t i = 0; i < rect->children().size(); ++i)
        Control(ComponentCast<RectTransform>(rect->children()[i]), action);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    State& s = Get();
    // A pass changes rects, and groups answer such changes by marking themselves. Without the
    // counter check, a pass could schedule the next one without end.
    if (!rect || s.rebuilding > 0) return;
    RectTransform* root = rect;
    // For an item in group B inside group A, the root is A. A plain rect between A and B ends the
    // climb at B.
    while (RectTransform* parent = root->parentRect()) {
        if (!Has<ILayoutGroup>(parent)) break;
        root = parent;
    }
    // With no group above and no controller on the rect itself, a pass would have nothing to set.
    if (root == rect && !Has<ILayoutController>(root)) return;
    auto same = [root](const Ref<RectTransform>& r) { return r.get() == root; };
    if (std::none_of(s.pending.begin(), s.pending.end(), same)) s.pending.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) Rebuild(rect);
}

int LayoutRebuilder::RebuildDirty() {
    State& s = Get();
    // The loop walks its own list, leaving pending empty for later marks.
    std::swap(s.pending, s.working);
    int count = 0;
    for (auto& root : s.working) {
        // A root can be gone by now; it is skipped and not counted.
        if (!root) continue;
        Rebuild(root.get());
        ++count;
    }
    s.working.clear();
    return count;
}

bool LayoutRebuilder::isRebuilding() { return Get().rebuilding > 0; }

bool LayoutRebuilder::HasPending() { return !Get().pending.empty(); }

void LayoutRebuilder::Rebuild(RectTransform* root) {
    State& s = Get();
    ++s.rebuilding;
    CalculateHorizontal(root);
    ControlHorizontal(root);
    CalculateVertical(root);
    ControlVertical(root);
    --s.rebuilding;
}

void LayoutRebuilder::CalculateHorizontal(RectTransform* rect) {
    Calculate(rect, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
}

void LayoutRebuilder::CalculateVertical(RectTransform* rect) {
    Calculate(rect, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
}

void LayoutRebuilder::ControlHorizontal(RectTransform* rect) {
    Control(rect, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
}

void LayoutRebuilder::ControlVertical(RectTransform* rect) {
    Control(rect, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine
