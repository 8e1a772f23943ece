#pragma once
// ScriptedInput: input that tests and the headless runner write ahead of time,
// frame by frame. While it lives it is one of Input's sources.
//
//   ScriptedInput script;
//   script.Next().TouchBegan(0, {100, 200});          // seen in the coming frame
//   script.At(Time::frameCount + 3).TouchEnded(0, {100, 260});
//   script.Next().Tap({270, 480});                     // began now, ended the frame after
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/InputEvent.h"

namespace engine {

class ScriptedInput : public InputSource {
public:
    // Events of one frame; helpers that span frames continue in the frames after it.
    class Frame {
    public:
        Frame(ScriptedInput& owner, int frame) : owner_(&owner), frame_(frame) {}
        int frame() const { return frame_; }

        Frame& TouchBegan(int fingerId, Vector2 position);
        Frame& TouchMoved(int fingerId, Vector2 position);
        Frame& TouchEnded(int fingerId, Vector2 position);
        Frame& TouchCanceled(int fingerId);
        // Began in this frame, ended in the next.
        Frame& Tap(Vector2 position, int fingerId = 0);
        // Began at from in this frame, moving evenly to `to` over the next `frames` frames,
        // ended at `to` in the frame after.
        Frame& Drag(int fingerId, Vector2 from, Vector2 to, int frames);

        Frame& KeyDown(KeyCode key);
        Frame& KeyUp(KeyCode key);
        // Down in this frame, up in the next.
        Frame& PressKey(KeyCode key);
        Frame& Text(std::string text);

        Frame& MouseMove(Vector2 position);
        Frame& MouseDown(int button, Vector2 position);
        Frame& MouseUp(int button, Vector2 position);
        // Down in this frame, up in the next, at the same place.
        Frame& Click(Vector2 position, int button = 0);
        Frame& Scroll(Vector2 delta);

    private:
        Frame& Add(InputEvent e, int frameOffset = 0);
        ScriptedInput* owner_;
        int frame_;
    };

    ScriptedInput();
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // The frame whose Time::frameCount is `frame`; a frame already past plays in the coming one.
    Frame At(int frame) { return Frame(*this, frame); }
    // The coming frame.
    Frame Next();
    // `frames` frames from now: After(1) is Next().
    Frame After(int frames);

    void Queue(int frame, InputEvent event);
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    void Clear() { pending_.clear(); }

    void Poll(std::vector<InputEvent>& out) override;

private:
    struct Scheduled {
        int frame;
        InputEvent event;
    };
    std::vector<Scheduled> pending_;  // by frame, then in the order queued
};

}  // namespace engine
