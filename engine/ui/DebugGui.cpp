/*
 * Queues text labels and later turns each into a background quad and one quad per glyph in a draw
 * list. Label fills the next slot of one shared state, and Flush draws the used slots in order and
 * empties the queue. A world reset empties it too.
 */
#include "engine/ui/DebugGui.h"

#include "engine/ui/UISystem.h"

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/World.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
namespace {

constexpr int kFontSize = 14;
constexpr float kInset = 2.0f;
constexpr Color kBackground{0.0f, 0.0f, 0.0f, 0.6f};

struct Label {
    Rect rect;
    std::string text;
};

struct State {
    std::vector<Label> labels;
    size_t count = 0;  // labels in use; the rest keep their strings' memory
    TextGenerator generator;
};

State& Get() {
    static State s;
    // A static initialiser runs once, so the reset hook is added at the first call and not again.
    static const bool hooked = [] {
        World::AddResetHook([] { s.count = 0; });
        return true;
    }();
    (void)hooked;
    return s;
}

void DrawBox(DrawList& list, const Rect& r) {
    list.Begin(nullptr, nullptr);
    auto corner = [&](float x, float y) { return DrawVertex{{x, y}, kBackground, {0.0f, 0.0f}}; };
    list.AddQuad(corner(r.xMin(), r.yMin()), corner(r.xMax(), r.yMin()), corner(r.xMax(), r.yMax()),
                 corner(r.xMin(), r.yMax()));
}

void DrawText(DrawList& list, const Label& label, TextGenerator& generator) {
    TextGenerationSettings s;
    s.font = Font::Default();
    s.fontSize = kFontSize;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    // The inset is taken off both sides: a label 100 wide leaves 96 for text.
    s.generationExtents = {label.rect.width - 2 * kInset, label.rect.height - 2 * kInset};
    s.pivot = {0.0f, 1.0f};  // the origin at the top-left corner
    generator.Populate(label.text, s);
    Rect clip = label.rect;
    list.Begin(s.font->atlasTexture(), &clip);
    const auto& verts = generator.verts();
    for (size_t i = 0; i + 3 < verts.size(); i += 4) {
        DrawVertex q[4];
        for (int k = 0; k < 4; ++k) {
            const UIVertex& v = verts[i + static_cast<size_t>(k)];
            // Label rects have y down but the generator has y up from the top-left pivot, so y is
            // subtracted: rect y 10, inset 2 and position -14 land at 26.
            q[k] = {{label.rect.x + kInset + v.position.x, label.rect.y + kInset - v.position.y}, Color(v.color),
                    {v.uv0.x, 1.0f - v.uv0.y}};
        }
        // The generator gives bottom-left, top-left, top-right, bottom-right.
        list.AddQuad(q[1], q[2], q[3], q[0]);
    }
}

}  // namespace

void DebugGui::Label(Rect screenRect, std::string_view text) {
    // A label draws even when no canvas has started the UI's frame work yet.
    UISystem::EnsureRegistered();
    State& s = Get();
    // Grows only when every slot is in use; otherwise a slot from an earlier frame is overwritten.
    if (s.count == s.labels.size()) s.labels.emplace_back();
    auto& label = s.labels[s.count++];
    label.rect = screenRect;
    label.text.assign(text);
}

void DebugGui::Flush(DrawList& list) {
    State& s = Get();
    for (size_t i = 0; i < s.count; ++i) {
        // The box goes in before its text, so the text lies over it.
        DrawBox(list, s.labels[i].rect);
        DrawText(list, s.labels[i], s.generator);
    }
    s.count = 0;
}

size_t DebugGui::pendingCount() { return Get().count; }

}  // namespace engine
