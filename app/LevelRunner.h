#pragma once
// Starts levels where the road-map screen would, until the screens exist: with the automatic
// thrower it plays the next N levels of the player's road, across level sets in road-map order,
// and reports each; in a window it plays from a level with the player's input, going on after a
// win and again after a loss.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Routine.h"

class GameController;
class KnifeController;
class LevelsData;
class LevelsManager;
class ResourcesStorage;
struct LevelData;

class LevelRunner {
public:
    static constexpr int ALL_LEVELS = std::numeric_limits<int>::max();

    struct Options {
        int firstLevel = 0;             // 1-based, in the current set; 0: the first not completed
        int levelCount = 0;             // autoplay: how many levels of the road to play; ALL_LEVELS
        bool autoplay = false;          // the automatic thrower plays, one pass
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

private:
    engine::Routine Run();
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
    bool finished = false;
    bool failed = false;
    bool lastWon = false;
    bool lastEnded = false;  // the last level was won or lost (not stalled, not unloadable)
};
