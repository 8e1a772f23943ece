/*
 * Owns the SDL window or off-screen surface, feeds SDL events to Input and turns the engine's draw
 * lists into SDL geometry. Initialize() opens a window or falls back to a surface, then registers
 * as an input source and, if asked, as a system of Player. A frame runs through RenderFrame():
 * resolution request, cameras that draw into textures, the screen with its overlays, then
 * presenting. The windowed picture is first drawn into a texture of its own, so screenshots and
 * ReadPixel() can read it after it was shown.
 */
#include "engine/platform/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/ScreenSettings.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlTextureCache.h"
#include "engine/platform/WindowFit.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Player.h"

namespace engine {

// The state shared by both modes. With a window, the renderer draws the screen into frame; when
// headless is set it draws into surface, and window and frame are null.
struct RenderSystem::Impl : InputSource {
    struct Overlay {
        OverlayId id;
        int order;
        std::function<void(DrawList&)> draw;  // empty once removed
    };

    RenderOptions options;
    bool initialized = false;
    bool headless = false;
    // The SDL subsystems started here. SDL counts starts, so only what is recorded here may be
    // quit again.
    Uint32 subsystems = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the off-screen frame
    SDL_Texture* frame = nullptr;    // the windowed frame, kept so it can be read after presenting
    int width = 0;
    int height = 0;
    float dpi = 160.0f;

    SdlTextureCache textures;
    // Keyed by width and height: cameras whose textures have the same size share a target, which
    // works because the pixels are read back before the next camera draws.
    std::map<std::pair<int, int>, SDL_Texture*> cameraTargets;
    SdlInput sdlInput;
    std::vector<InputEvent> pendingInput;
    DrawList drawList;
    // Scratch arrays for Submit(), kept between frames so that their memory is reused.
    std::vector<SDL_Color> colors;
    std::vector<float> uvs;
    std::vector<Overlay> overlays;
    OverlayId nextOverlay = 1;
    bool drawingOverlays = false;
    std::vector<Camera*> textureCameras;
    Player::SystemId renderSystem = 0;
    Uint64 lastFrame = 0;

    // InputSource: events read since the last frame.
    void Poll(std::vector<InputEvent>& out) override {
        // Events gathered by earlier PumpEvents() calls still wait in pendingInput and go out
        // together with the new ones.
        Pump();
        out.insert(out.end(), std::make_move_iterator(pendingInput.begin()), std::make_move_iterator(pendingInput.end()));
        pendingInput.clear();
    }

    // ---- opening and closing ----

    bool StartSubsystem(Uint32 flag) {
        if (SDL_InitSubSystem(flag) != 0) return false;
        subsystems |= flag;
        return true;
    }

    bool OpenWindow() {
        if (!StartSubsystem(SDL_INIT_VIDEO)) {
            Log::Warning(std::string("No display (") + SDL_GetError() + "); drawing off-screen");
            return false;
        }
        if (IsWindowlessDriver()) {
            // SDL falls back to these when there is no display; our own surface is simpler and sure.
            Log::Info(std::string("No display (video driver '") + SDL_GetCurrentVideoDriver() + "'); drawing off-screen");
            CloseWindow();
            return false;
        }
        // The borders are not known before the window exists, so this first fit leaves no room for
        // them; FitBorders() corrects it.
        const WindowSize size = FitWindow({options.width, options.height}, UsableArea(0, 0));
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) FitBorders();
        Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (window) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
        // Software drawing is the second choice, for when no accelerated renderer can be made with
        // these flags.
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
        if (renderer) return UpdateWindowSize(), true;
        Log::Warning(std::string("No window (") + SDL_GetError() + "); drawing off-screen");
        CloseWindow();
        return false;
    }

    // The first display's usable area (no task bars), less room for the window's borders.
    static WindowSize UsableArea(int borderWidth, int borderHeight) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
        return {usable.w - borderWidth, usable.h - borderHeight};
    }

    // Borders are known once the window exists; shrink it again when they would push it off the area.
    void FitBorders() {
        int top = 0, left = 0, bottom = 0, right = 0;
        // Where the borders cannot be read, the size from the first fit stands.
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // SDL's window size leaves the borders out, so they are taken off the usable area: a
        // height of 1040 with borders of 30 in total leaves 1010.
        const WindowSize fitted = FitWindow({w, h}, UsableArea(left + right, top + bottom));
        if (fitted == WindowSize{w, h}) return;
        SDL_SetWindowSize(window, fitted.width, fitted.height);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

    static bool IsWindowlessDriver() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver) return true;
        std::string name = driver;
        return name == "offscreen" || name == "dummy";
    }

    void CloseWindow() {
        if (frame) SDL_DestroyTexture(frame);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        frame = nullptr;
        renderer = nullptr;
        window = nullptr;
        if (subsystems & SDL_INIT_VIDEO) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // With the bit cleared, a second call does not quit video twice, as when Shutdown()
        // follows a failed OpenWindow().
        subsystems &= ~static_cast<Uint32>(SDL_INIT_VIDEO);
    }

    bool OpenSurface(int w, int h) {
        // This also serves to change the size: the old surface and its renderer go before the new
        // ones are made.
        CloseSurface();
        // A width or height of zero or less becomes 1.
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
        // The software renderer writes straight into the surface's memory, so the surface must
        // outlive it; CloseSurface() frees them in that order.
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) {
            Log::Error(std::string("Off-screen drawing failed: ") + SDL_GetError());
            CloseSurface();
            return false;
        }
        width = surface->w;
        height = surface->h;
        dpi = 160.0f;
        AttachRenderer();
        return true;
    }

    void CloseSurface() {
        // These go while their renderer still exists: destroying it frees its textures and would
        // leave stale pointers in the caches.
        DropRendererResources();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }

    // Textures belong to one renderer: a new renderer starts with none.
    void DropRendererResources() {
        textures.Clear();
        for (auto& [size, t] : cameraTargets) SDL_DestroyTexture(t);
        cameraTargets.clear();
    }

    // Does for a new surface what UpdateWindowSize() does for a window; off-screen, one point is
    // one pixel.
    void AttachRenderer() {
        DropRendererResources();
        textures.SetRenderer(renderer);
        Screen::SetSurface(width, height, dpi);
        sdlInput.SetMetrics(width, height, 1.0f);
    }

    float PixelsPerPoint() const {
        int pointsWide = 1, pointsHigh = 1;
        SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
        // width must be up to date before this is called: 1600 pixels over 800 points give 2.
        return static_cast<float>(width) / static_cast<float>(std::max(pointsWide, 1));
    }

    // The drawable size in pixels may differ from the window's size in points (high-dpi).
    void UpdateWindowSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        // A minimised window draws nothing and may report no size: the screen keeps the size it
        // had, so nothing that divides by it or fits to its safe area sees a zero.
        if (w <= 0 || h <= 0) return;
        // An unchanged size keeps its frame texture. The first call has no frame yet and so goes
        // on to make one.
        if (frame && w == width && h == height) return;
        width = std::max(w, 1);
        height = std::max(h, 1);
        if (frame) SDL_DestroyTexture(frame);
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!frame) Log::Warning(std::string("No frame texture (") + SDL_GetError() + "); screenshots are blank");
        // Comes after width is set, because DisplayDpi() may work from it through
        // PixelsPerPoint().
        dpi = DisplayDpi();
        textures.SetRenderer(renderer);
        Screen::SetSurface(width, height, dpi);
        sdlInput.SetMetrics(width, height, PixelsPerPoint());
    }

    float DisplayDpi() const {
        float reported = 0.0f;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &reported, nullptr, nullptr) == 0 && reported > 0.0f)
            return reported;
        // Without a reported value the density follows from the scale: 2 pixels per point give
        // 320.
        return 160.0f * PixelsPerPoint();
    }

    void ApplyResolutionRequest() {
        int w = 0, h = 0;
        if (!Screen::TakeResolutionRequest(w, h)) return;
        if (headless) {
            // Replaces the renderer too, so cached textures and camera targets are dropped and
            // made again when next needed.
            OpenSurface(w, h);
            return;
        }
        float perPoint = PixelsPerPoint();
        // The request is in pixels, but SDL sizes windows in points: 1600 pixels at 2 per point
        // become 800.
        SDL_SetWindowSize(window, static_cast<int>(static_cast<float>(w) / perPoint),
                          static_cast<int>(static_cast<float>(h) / perPoint));
        // Measured at once instead of waiting for the size event, so a change that has already
        // taken effect reaches the frame about to be drawn.
        UpdateWindowSize();
    }

    // ---- events ----

    void Pump() {
        if (!initialized) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // SdlInput sees an event first; what it does not claim is looked at as an application
            // or window event.
            if (!sdlInput.Translate(e, pendingInput)) HandleEvent(e);
        }
    }

    void HandleEvent(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: Application::Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: Player::Get().SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: Player::Get().SetPaused(false); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
            default: break;
        }
    }

    void HandleWindowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Player::Get().SetFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                sdlInput.Reset();
                Player::Get().SetFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED: Player::Get().SetPaused(true); break;
            case SDL_WINDOWEVENT_RESTORED: Player::Get().SetPaused(false); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateWindowSize(); break;
            default: break;
        }
    }

    // ---- drawing ----

    void Submit(const DrawList& list) {
        const auto& v = list.vertices();
        if (v.empty()) return;
        colors.resize(v.size());
        uvs.resize(v.size() * 2);
        for (size_t i = 0; i < v.size(); ++i) {
            Color32 c(v[i].color);
            colors[i] = {c.r, c.g, c.b, c.a};
            // SDL refuses a whole batch when any coordinate lies outside 0..1.
            uvs[i * 2] = std::clamp(v[i].uv.x, 0.0f, 1.0f);
            uvs[i * 2 + 1] = std::clamp(v[i].uv.y, 0.0f, 1.0f);
        }
        // Indices count from the start of the list, so a batch passes the full vertex arrays and
        // picks its triangles by firstIndex and indexCount.
        for (const auto& batch : list.batches()) {
            if (batch.indexCount == 0) continue;
            SetClip(batch);
            SDL_Texture* texture = textures.Get(batch.texture);
            // Replacing writes the source over the target, alpha included, without mixing the two.
            SDL_BlendMode blend = batch.replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            // SDL takes the blend mode from the texture if there is one, and from the renderer's
            // draw state otherwise.
            if (texture) SDL_SetTextureBlendMode(texture, blend);
            else SDL_SetRenderDrawBlendMode(renderer, blend);
            SDL_RenderGeometryRaw(renderer, texture, &v[0].position.x, sizeof(DrawVertex), colors.data(),
                                  sizeof(SDL_Color), uvs.data(), 2 * sizeof(float), static_cast<int>(v.size()),
                                  list.indices().data() + batch.firstIndex, static_cast<int>(batch.indexCount),
                                  sizeof(uint32_t));
        }
        // Left set, the last batch's clip would cut whatever is drawn next.
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    void SetClip(const DrawBatch& batch) {
        if (!batch.clipped) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        // Rounding outwards keeps partly covered pixels: 10.4 to 20.2 becomes 10 to 21, which is
        // 11 pixels wide.
        int x0 = static_cast<int>(std::floor(batch.clip.xMin())), y0 = static_cast<int>(std::floor(batch.clip.yMin()));
        int x1 = static_cast<int>(std::ceil(batch.clip.xMax())), y1 = static_cast<int>(std::ceil(batch.clip.yMax()));
        SDL_Rect r{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
        SDL_RenderSetClipRect(renderer, &r);
    }

    SDL_Texture* CameraTarget(int w, int h) {
        // A new entry starts as null and is filled on first use; if creation fails it stays null
        // and is tried again next time.
        auto& target = cameraTargets[{w, h}];
        if (!target) target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        return target;
    }

    void DrawTextureCameras() {
        RenderPipeline::Get().CamerasByDepth(textureCameras, true);
        for (auto* camera : textureCameras) {
            Texture* t = camera->targetTexture();
            SDL_Texture* target = t ? CameraTarget(t->width(), t->height()) : nullptr;
            // A camera without a texture, or whose target cannot be used, is passed over and its
            // texture keeps its old pixels.
            if (!target || SDL_SetRenderTarget(renderer, target) != 0) continue;
            // Transparent, unlike the screen's opaque black, so parts the camera leaves untouched
            // stay see-through.
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            drawList.Clear();
            RenderPipeline::Get().DrawCamera(*camera, drawList);
            Submit(drawList);
            // Copies the picture into the Texture's own pixels, with rows packed at 4 bytes a
            // pixel. It has to happen before the next camera, which may clear the same target.
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, t->pixels().data(), t->width() * 4);
            t->MarkChanged();
        }
    }

    // Draws into the frame that can be read back: the surface, or the window's frame texture.
    void TargetFrame() { SDL_SetRenderTarget(renderer, headless ? nullptr : frame); }

    void DrawOverlays() {
        drawingOverlays = true;
        for (size_t i = 0; i < overlays.size(); ++i)
            if (overlays[i].draw) overlays[i].draw(drawList);
        drawingOverlays = false;
        TidyOverlays();
    }

    // Drops removed overlays and keeps the rest by order (equal orders in the order added).
    void TidyOverlays() {
        overlays.erase(std::remove_if(overlays.begin(), overlays.end(), [](const Overlay& o) { return !o.draw; }),
                       overlays.end());
        std::stable_sort(overlays.begin(), overlays.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    }

    void DrawScreen() {
        TargetFrame();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Texture cameras used the same list; clearing it leaves lastFrame() with the screen's
        // drawing alone.
        drawList.Clear();
        RenderPipeline::Get().DrawScreen(drawList);
        // Overlays append to the list after the pipeline has drawn, so they come out on top of the
        // scene.
        DrawOverlays();
        Submit(drawList);
    }

    void Present() {
        if (headless) {
            // There is nothing to show, but SDL queues draw calls; flushing carries them out on
            // the surface.
            SDL_RenderFlush(renderer);
            return;
        }
        SDL_SetRenderTarget(renderer, nullptr);
        // SDL does not promise the back buffer's contents after presenting, so the picture lives
        // in frame and is copied over.
        if (frame) SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }

    void RenderFrame() {
        if (!initialized) return;
        // Comes first, since it may replace the renderer and with it the textures that the steps
        // below use.
        ApplyResolutionRequest();
        textures.Prune();
        // Runs before the screen, so that the pixels these cameras produce are ready for it in the
        // same frame.
        DrawTextureCameras();
        DrawScreen();
        Present();
    }

    bool ReadFrame(SDL_Rect* area, void* pixels, int pitch) {
        // A window whose frame texture could not be made has nothing to read back.
        if (!initialized || (!headless && !frame)) return false;
        TargetFrame();
        bool ok = SDL_RenderReadPixels(renderer, area, SDL_PIXELFORMAT_RGBA32, pixels, pitch) == 0;
        if (!headless) SDL_SetRenderTarget(renderer, nullptr);
        return ok;
    }
};

RenderSystem& RenderSystem::Get() {
    // Never destroyed, so overlays can be registered and removed at any time.
    static auto* system = new RenderSystem();
    return *system;
}

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {}

bool RenderSystem::Initialize(const RenderOptions& options) {
    auto& s = *impl_;
    if (s.initialized) return true;
    s.options = options;
    // Mouse and fingers stay apart: the mouse becomes a touch in Input, fingers are touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A window is tried unless headless was asked for; if that fails, the programme carries on
    // off-screen.
    s.headless = options.headless || !s.OpenWindow();
    if (s.headless && !s.OpenSurface(options.width, options.height)) return false;
    // SDL's video subsystem brings events with it; off-screen there is no video, so events are
    // started on their own.
    if (s.headless) s.StartSubsystem(SDL_INIT_EVENTS);
    ScreenSettings::Apply();
    s.initialized = true;
    Input::AddSource(impl_.get());
    if (options.drawEachFrame)
        s.renderSystem = Player::Get().AddSystem(FrameOrder::RenderFrame, [this] { impl_->RenderFrame(); });
    // Starting the clock here keeps the start-up time out of the first WaitForNextFrame().
    s.lastFrame = SDL_GetPerformanceCounter();
    return true;
}

// Undoes Initialize(), which may then be called again. Overlays are not cleared, so they draw
// again after the next start.
void RenderSystem::Shutdown() {
    auto& s = *impl_;
    if (!s.initialized) return;
    // Zero means that drawEachFrame was off and no system was added.
    if (s.renderSystem) Player::Get().RemoveSystem(s.renderSystem);
    s.renderSystem = 0;
    Input::RemoveSource(impl_.get());
    s.pendingInput.clear();
    s.sdlInput.Reset();
    s.CloseSurface();
    s.CloseWindow();
    if (s.subsystems & SDL_INIT_EVENTS) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    s.subsystems = 0;
    s.initialized = false;
    s.headless = false;
    Screen::ReleaseSurface();
}

bool RenderSystem::isInitialized() const { return impl_->initialized; }

bool RenderSystem::isHeadless() const { return impl_->headless; }

void RenderSystem::PumpEvents() { impl_->Pump(); }

void RenderSystem::RenderFrame() { impl_->RenderFrame(); }

// Returns the seconds since the previous call returned, the wait included. Off-screen runs do not
// wait and go as fast as they are called.
float RenderSystem::WaitForNextFrame() {
    auto& s = *impl_;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    if (s.initialized && !s.headless && Application::targetFrameRate > 0) {
        // At 60 frames a second the next frame is due 16.7 ms after the last. With 5 ms left the
        // loop sleeps for 4; with 2 ms or less it keeps reading the counter.
        const Uint64 due = s.lastFrame + static_cast<Uint64>(frequency / Application::targetFrameRate);
        // Sleep most of the wait, then spin the last millisecond for an even pace.
        while (now < due) {
            double left = static_cast<double>(due - now) / frequency * 1000.0;
            if (left > 2.0) SDL_Delay(static_cast<Uint32>(left - 1.0));
            now = SDL_GetPerformanceCounter();
        }
    }
    float elapsed = static_cast<float>(static_cast<double>(now - s.lastFrame) / frequency);
    // Counts from now and not from due, so a late frame is not made up for by shortening the next
    // wait.
    s.lastFrame = now;
    return elapsed;
}

RenderSystem::OverlayId RenderSystem::AddOverlay(std::function<void(DrawList&)> draw, int order) {
    // Ids start at 1 and go up, so the id of a removed overlay is not handed out again.
    OverlayId id = impl_->nextOverlay++;
    impl_->overlays.push_back({id, order, std::move(draw)});
    // While overlays draw, the walk must not move them; they are sorted once it ends.
    if (!impl_->drawingOverlays) impl_->TidyOverlays();
    return id;
}

// An unknown or already removed id changes nothing.
void RenderSystem::RemoveOverlay(OverlayId id) {
    auto& overlays = impl_->overlays;
    for (auto& o : overlays)
        if (o.id == id) o.draw = nullptr;
    if (!impl_->drawingOverlays) impl_->TidyOverlays();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    auto& s = *impl_;
    if (!s.initialized) {
        Log::Error("SaveScreenshot: nothing is drawn yet (RenderSystem not initialised)");
        return false;
    }
    // When no system draws each frame, one is drawn now; otherwise the last frame drawn is saved.
    if (!s.options.drawEachFrame) s.RenderFrame();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGBA32);
    // The chain stops at the first failure, so shot is not read when it could not be made.
    bool ok = shot && s.ReadFrame(nullptr, shot->pixels, shot->pitch) && IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("SaveScreenshot: could not write '" + path + "': " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

Color32 RenderSystem::ReadPixel(int x, int y) {
    auto& s = *impl_;
    // A position outside the frame gives a default Color32 instead of an error.
    if (!s.initialized || x < 0 || y < 0 || x >= s.width || y >= s.height) return {};
    // y counts from the bottom while SDL's rows run from the top: with a height of 600, y = 0
    // reads row 599.
    SDL_Rect area{x, s.height - 1 - y, 1, 1};
    uint8_t p[4] = {};
    if (!s.ReadFrame(&area, p, 4)) return {};
    return {p[0], p[1], p[2], p[3]};
}

// Refers to the live list, which the next frame overwrites.
const DrawList& RenderSystem::lastFrame() const { return impl_->drawList; }

int RenderSystem::textureUploadCount() const { return impl_->textures.uploadCount(); }

}  // namespace engine
