#pragma once
// Plays a list of swipes through the touch input, for tests and headless runs: each swipe
// is a finger going down at the knife's screen point (or a given one) and moving so that
// its point on the plane z = 0 travels the swipe's world vector, then lifting. It is an
// input source, so the touch input sees it as it sees a finger.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/Component.h"

class KnifeController;

struct ScriptedSwipe {
    // Time::frameCount at which the finger goes down; later when the knife is not stuck
    // then, so that every swipe can throw.
    int frame = 0;
    engine::Vector2 swipe;  // end - start on the plane z = 0, world units
    int frames = 6;         // frames the finger moves before it lifts
    bool useStart = false;  // start at `start` instead of at the knife
    engine::Vector2 start;  // screen pixels, origin bottom-left

    static void Reflect(engine::TypeBuilder<ScriptedSwipe>& t);
};

class ScriptedSwipeDriver : public engine::Behaviour, public engine::InputSource {
public:
    std::vector<ScriptedSwipe> swipes;
    int fingerId = 0;

    // Reads {"swipes": [{"frame": 30, "swipe": [x, y], "frames": 6, "start": [sx, sy]}, ...]}
    // ("frames" and "start" optional). False with a message naming the file and the entry.
    static bool Load(const std::string& path, std::vector<ScriptedSwipe>& out, std::string& error);
    // A driver in the active scene playing the file's swipes; none (error logged) for a bad file.
    static ScriptedSwipeDriver* RunScriptedSwipes(const std::string& path);

    // Swipes whose finger has lifted.
    int Played() const { return static_cast<int>(next); }
    bool Finished() const { return next >= swipes.size(); }

    void Poll(std::vector<engine::InputEvent>& out) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ScriptedSwipeDriver() override;

    static void Reflect(engine::TypeBuilder<ScriptedSwipeDriver>& t);

private:
    bool KnifeReady() const;
    void Begin(std::vector<engine::InputEvent>& out);
    engine::Vector2 ScreenPointOf(engine::Vector3 world) const;

    engine::Ref<KnifeController> knifeController;  // injected, else found in the scene
    size_t next = 0;                               // the swipe playing or waiting
    int step = -1;                                 // frames since the finger went down; -1 while it is up
    engine::Vector3 startWorld;
    engine::Vector2 lastScreen;
};
