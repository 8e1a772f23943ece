#pragma once
// Starts levels where the road-map screen would, until the screens exist: with the automatic
// thrower it plays levels 1..N of the current set in order and reports each; in a window it
// plays from level N with the player's input, going on after a win and again after a loss.
#include <string>

#include "engine/core/Object.h"
#include "engine/runtime/Routine.h"

class GameController;
class KnifeController;
class LevelsManager;
class ResourcesStorage;
struct LevelData;

class LevelRunner {
public:
    struct Options {
        int firstLevel = 1;             // 1-based, in the current set; 0: the first not completed
        int lastLevel = 1;              // autoplay stops after it
        bool autoplay = false;          // the automatic thrower plays, one pass
        float levelTimeLimit = 600.0f;  // seconds of game time before a level counts as stalled
    };

    // False, with an error logged, when the main scene lacks what a level needs.
    bool Start(const Options& options);
    bool Finished() const { return finished; }
    // 0 when every level reached an end; 1 when one stalled or could not be loaded.
    int ExitCode() const { return failed ? 1 : 0; }

private:
    engine::Routine Run();
    engine::Routine PlayOne(LevelData* level, int number);
    bool UseAutomaticThrower();
    std::string WalletText() const;

    Options options;
    engine::Ref<GameController> gameController;
    engine::Ref<KnifeController> knifeController;
    engine::Ref<LevelsManager> levelsManager;
    engine::Ref<ResourcesStorage> wallet;
    bool finished = false;
    bool failed = false;
    bool lastWon = false;
};
