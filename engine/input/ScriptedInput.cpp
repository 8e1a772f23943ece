/*
 * Plays back input events written in advance for chosen frame numbers. The Frame helpers build
 * events and pass them through Add to Queue, which keeps one list sorted by frame. Input calls
 * Poll once per Update, and Poll hands over the events that are due and removes them from the
 * list.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"

namespace engine {

using Frame = ScriptedInput::Frame;

// Input keeps this raw pointer, so the destructor has to take it out again.
ScriptedInput::ScriptedInput() { Input::AddSource(this); }

ScriptedInput::~ScriptedInput() { Input::RemoveSource(this); }

Frame ScriptedInput::Next() { return At(Time::frameCount + 1); }

Frame ScriptedInput::After(int frames) { return At(Time::frameCount + frames); }

void ScriptedInput::Queue(int frame, InputEvent event) {
    // After every event of the same frame, so the order queued is the order played.
    auto it = std::upper_bound(pending_.begin(), pending_.end(), frame,
                               [](int f, const Scheduled& s) { return f < s.frame; });
    pending_.insert(it, Scheduled{frame, std::move(event)});
}

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    const int now = Time::frameCount;
    // The list is sorted, so the due events are a prefix; events for frames already past are part
    // of it.
    auto due = std::find_if(pending_.begin(), pending_.end(), [&](const Scheduled& s) { return s.frame > now; });
    for (auto it = pending_.begin(); it != due; ++it) out.push_back(std::move(it->event));
    pending_.erase(pending_.begin(), due);
}

// frame_ itself does not advance, so calls chained after a Tap or Drag still start from the frame
// it began in.
Frame& Frame::Add(InputEvent e, int frameOffset) {
    owner_->Queue(frame_ + frameOffset, std::move(e));
    return *this;
}

Frame& Frame::TouchBegan(int fingerId, Vector2 position) {
    return Add(InputEvent::Finger(InputEventType::TouchBegan, fingerId, position));
}

Frame& Frame::TouchMoved(int fingerId, Vector2 position) {
    return Add(InputEvent::Finger(InputEventType::TouchMoved, fingerId, position));
}

Frame& Frame::TouchEnded(int fingerId, Vector2 position) {
    return Add(InputEvent::Finger(InputEventType::TouchEnded, fingerId, position));
}

Frame& Frame::TouchCanceled(int fingerId) {
    // The zero position is only a filler: Input ignores the position of a cancel.
    return Add(InputEvent::Finger(InputEventType::TouchCanceled, fingerId, Vector2::zero()));
}

Frame& Frame::Tap(Vector2 position, int fingerId) {
    TouchBegan(fingerId, position);
    return Add(InputEvent::Finger(InputEventType::TouchEnded, fingerId, position), 1);
}

Frame& Frame::Drag(int fingerId, Vector2 from, Vector2 to, int frames) {
    TouchBegan(fingerId, from);
    // At least one step, which also avoids dividing by zero. With frames = 4, a drag from x = 0 to
    // 100 begins at 0, moves to 25, 50, 75 and 100 in the next four frames, and ends in the fifth.
    frames = std::max(frames, 1);
    for (int i = 1; i <= frames; ++i) {
        Vector2 p = Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(frames));
        Add(InputEvent::Finger(InputEventType::TouchMoved, fingerId, p), i);
    }
    return Add(InputEvent::Finger(InputEventType::TouchEnded, fingerId, to), frames + 1);
}

Frame& Frame::KeyDown(KeyCode key) { return Add(InputEvent::Key(InputEventType::KeyDown, key)); }

Frame& Frame::KeyUp(KeyCode key) { return Add(InputEvent::Key(InputEventType::KeyUp, key)); }

Frame& Frame::PressKey(KeyCode key) {
    KeyDown(key);
    return Add(InputEvent::Key(InputEventType::KeyUp, key), 1);
}

Frame& Frame::Text(std::string text) {
    InputEvent e;
    e.type = InputEventType::Text;
    e.text = std::move(text);
    return Add(std::move(e));
}

Frame& Frame::MouseMove(Vector2 position) {
    return Add(InputEvent::Mouse(InputEventType::MouseMove, 0, position));
}

Frame& Frame::MouseDown(int button, Vector2 position) {
    // The pointer arrives before the button acts, and Queue keeps that order within the frame.
    MouseMove(position);
    return Add(InputEvent::Mouse(InputEventType::MouseDown, button, position));
}

Frame& Frame::MouseUp(int button, Vector2 position) {
    MouseMove(position);
    return Add(InputEvent::Mouse(InputEventType::MouseUp, button, position));
}

Frame& Frame::Click(Vector2 position, int button) {
    MouseDown(button, position);
    // Both events go one frame later, so the press is seen as held for a frame before the release.
    Add(InputEvent::Mouse(InputEventType::MouseMove, 0, position), 1);
    return Add(InputEvent::Mouse(InputEventType::MouseUp, button, position), 1);
}

Frame& Frame::Scroll(Vector2 delta) {
    InputEvent e;
    e.type = InputEventType::Scroll;
    e.position = delta;
    return Add(std::move(e));
}

}  // namespace engine
