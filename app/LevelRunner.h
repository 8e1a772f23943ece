#pragma once
// Plays levels for the command line. Autoplay goes the player's way: from the road map it taps
// the next level's button and knife selection's play button (scripted touches, through the
// tapper), the automatic thrower plays, and the interface brings the road map back; one line per
// level, across level sets in road-map order. A level asked for by number is started directly
// and played with the player's input in a window, going on after a win and again after a loss.
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "app/ControlTapper.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/Routine.h"

class GameController;
class KnifeController;
class LevelsData;
class LevelsManager;
class ResourcesStorage;
class UIWindow;
struct LevelData;

class LevelRunner {
public:
    static constexpr int ALL_LEVELS = std::numeric_limits<int>::max();

    struct Options {
        int firstLevel = 0;             // 1-based, in the current set; 0: the first not completed
        int levelCount = 0;             // autoplay: how many levels of the road to play; ALL_LEVELS
        bool autoplay = false;          // the automatic thrower plays, through the interface
        float levelTimeLimit = 600.0f;  // seconds of game time before a level counts as stalled
    };

    // False, with an error logged, when the main scene lacks what a level needs.
    bool Start(const Options& options);
    bool Finished() const { return finished; }
    // 0 when every level was won (autoplay) or reached an end; 1 when one was lost (autoplay),
    // stalled or could not be loaded, the level asked for does not exist or the road ended early.
    int ExitCode() const { return failed ? 1 : 0; }
    // One line per level played and the wallet at the end: what autoplay prints.
    const std::vector<std::string>& transcript() const { return transcript_; }
    // After each frame: settles the tap in flight.
    void AfterFrame() { tapper.AfterFrame(); }

private:
    // A level asked for by number, started directly.
    engine::Routine Run();
    // Autoplay through the interface.
    engine::Routine RunThroughInterface();
    // Waits until the road map and the main menu are open and still, the splash and the loading
    // window gone; taps the consent when it is asked for. False in `ok` when they do not come.
    engine::Routine ReachRoadMap(bool& ok);
    // Waits until the control is still on screen for a few frames, then taps it; false in `ok`
    // (the run failed, with the tapper's message) when the tap reached anything else.
    engine::Routine TapWhenStill(std::string name, bool& ok);
    // Waits until a window of type T has completed an open since it was last forgotten.
    template <class T>
    bool IsSettled() const;
    void Forget(const UIWindow* window) { settled.erase(window); }
    void Fail(const std::string& message);
    engine::Routine PlayOne(LevelsData* set, LevelData* level, int number);
    bool UseAutomaticThrower();
    std::string WalletText() const;
    void Report(const std::string& line);

    Options options;
    engine::Ref<GameController> gameController;
    engine::Ref<KnifeController> knifeController;
    engine::Ref<LevelsManager> levelsManager;
    engine::Ref<ResourcesStorage> wallet;
    std::vector<std::string> transcript_;
    ControlTapper tapper;
    std::set<const UIWindow*> settled;  // windows whose open completed since they were last forgotten
    engine::Subscription windowOpened;
    bool finished = false;
    bool failed = false;
    bool lastWon = false;
    bool lastEnded = false;  // the last level was won or lost (not stalled, not unloadable)
};
