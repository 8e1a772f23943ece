/*
 * Runs the interface's share of a frame. Registration adds two player systems, one for input
 * events and one for RenderFrame, plus an overlay callback that later copies the finished list
 * into the renderer's. All of them share one static State, whose draw list stays valid until the
 * next frame or a world reset clears it.
 */
#include "engine/ui/UISystem.h"

#include "engine/platform/RenderSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// Where the canvases sit among the overlays drawn over the cameras.
constexpr int kOverlayOrder = 0;
// A text growing a glyph atlas invalidates the meshes built before it; a few rounds settle it.
constexpr int kMaxRebuildRounds = 3;

struct State {
    DrawList list;
    UISystem::FrameStats stats;
    std::vector<Canvas*> sorted;
    bool registered = false;
};

State& Get() {
    static State s;
    // A static initialiser runs once, so the reset hook is added a single time however often Get
    // is called.
    static const bool hooked = [] {
        // The last frame's batches point at textures the reset may free.
        World::AddResetHook([] { s.list.Clear(); });
        return true;
    }();
    (void)hooked;
    return s;
}

void ProcessEvents() {
    if (EventSystem* es = EventSystem::current()) es->ProcessInput();
}

int RebuildMeshes(const std::vector<Canvas*>& canvases) {
    int rebuilt = 0;
    for (int round = 0; round < kMaxRebuildRounds; ++round) {
        // If the generation changes during a round, meshes built earlier in it may hold outdated
        // uvs, so another round runs. A graphic rebuilt in two rounds counts twice in the total.
        uint32_t generation = Font::atlasGeneration();
        for (Canvas* c : canvases) rebuilt += CanvasDrawer::RebuildGraphics(*c);
        if (generation == Font::atlasGeneration()) break;
    }
    return rebuilt;
}

// Copies the canvases' triangles into the renderer's list, batch by batch.
void AppendTo(DrawList& out, const DrawList& ui) {
    if (ui.indices().empty()) return;
    uint32_t base = 0;
    const auto& vertices = ui.vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        uint32_t index = out.AddVertex(vertices[i]);
        // Batch indices count from the start of ui, so they are shifted by where its first vertex
        // landed: with 100 vertices already in out, index 3 becomes 103.
        if (i == 0) base = index;
    }
    const auto& indices = ui.indices();
    for (const DrawBatch& b : ui.batches()) {
        out.Begin(b.texture, b.clipped ? &b.clip : nullptr);
        // The k + 2 test skips an incomplete triangle at a batch's end.
        for (uint32_t k = b.firstIndex; k + 2 < b.firstIndex + b.indexCount; k += 3)
            out.AddTriangle(base + indices[k], base + indices[k + 1], base + indices[k + 2]);
    }
}

}  // namespace

void UISystem::EnsureRegistered() {
    State& s = Get();
    if (s.registered) return;
    // Later calls return early, so the systems and the overlay are not added twice.
    s.registered = true;
    Player::Get().AddSystem(FrameOrder::UIEvents, &ProcessEvents);
    Player::Get().AddSystem(FrameOrder::Canvases, &UISystem::RenderFrame);
    RenderSystem::Get().AddOverlay([](DrawList& out) { AppendTo(out, Get().list); }, kOverlayOrder);
}

const std::vector<Canvas*>& UISystem::SortedRootCanvases() {
    // The vector is shared and refilled on each call, so a returned reference shows the latest
    // result and its storage is reused.
    auto& sorted = Get().sorted;
    sorted.clear();
    for (const auto& ref : Canvas::enabledCanvases()) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Insertion keeps ties in enabling order without the scratch memory a stable sort takes.
        auto it = sorted.end();
        while (it != sorted.begin() && (*(it - 1))->sortingOrder() > c->sortingOrder()) --it;
        sorted.insert(it, c);
    }
    return sorted;
}

void UISystem::RenderFrame() {
    State& s = Get();
    s.stats = {};
    const auto& canvases = SortedRootCanvases();
    // The order matters: layout needs the fitted canvas sizes, meshes need the final rects, and
    // drawing needs the rebuilt meshes.
    for (Canvas* c : canvases) c->FitToScreen();
    s.stats.layoutRoots = LayoutRebuilder::RebuildDirty();
    s.stats.meshesRebuilt = RebuildMeshes(canvases);
    s.list.Clear();
    CanvasDrawer drawer(s.list, static_cast<float>(Screen::height()));
    for (Canvas* c : canvases) drawer.Draw(*c);
    s.stats.graphicsDrawn = drawer.graphicsDrawn();
    // Flushed last, so debug output lands after the canvases in the list.
    DebugGui::Flush(s.list);
}

const DrawList& UISystem::drawList() { return Get().list; }

const UISystem::FrameStats& UISystem::lastFrame() { return Get().stats; }

}  // namespace engine
