#pragma once
// Finds, for every place where the automatic thrower's knife can come to rest in a family of
// contexts, a swipe per context that sticks it further right (or wins), following the places
// those swipes reach. A place reached in several contexts (the joint between two chunks,
// where any chunk may follow) gets swipes that cover them all, shared where one swipe works
// in several. A place from which no swipe works in some context is a dead end there, and the
// swipes that led to it are replaced.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/bot_train/ThrowLab.h"

class BotTrainData;

// Where a throw's landing leads, as the family sees it.
struct Landing {
    enum class Kind { Rest, Win, Invalid } kind = Kind::Invalid;
    RestPose pose;        // the place in the family's terms (Rest)
    bool shared = false;  // a place of every context (the chunks' joint)
};

class TrainingSearch {
public:
    struct Options {
        float minProgress = 1.2f;       // a swipe should move the knife at least this far right
        float fallbackProgress = 0.5f;  // ...or, when nothing does, this far
        float maxProgress = 5.0f;       // and at most this far: the thrower goes platform by platform
        float maxTilt = 50.0f;          // degrees from upright at which a stuck knife can go on
        int sharedScanBudget = 0;       // candidates tried at shared places before choosing (0: all)
        bool targetsAreGoals = false;   // sticking into a live target is progress (kill levels)
    };

    TrainingSearch(ThrowLab& lab, std::vector<int> contexts, Options options);

    // How a landing in a context maps to a place; decides joints, wins and off-limits.
    std::function<Landing(int context, const ThrowOutcome& outcome)> classify;

    // A place where the knife starts or is put back; shared places belong to every context.
    void AddStart(const RestPose& pose, bool shared, const std::vector<int>& contexts);
    void Run();

    struct Choice {
        engine::Vector2 swipe;
        engine::Vector2 move;  // contact of the landing minus the thrower's position
        int landing = -1;      // the place reached, -1 for a win
    };
    struct Place {
        RestPose pose;
        bool shared = false;
        engine::Vector2 botPosition;  // in the place's frame
        float botAngle = 0.0f;
        std::set<int> contexts;
        std::map<int, Choice> choices;  // per context
        std::set<int> dead;             // contexts without a swipe
    };
    const std::vector<Place>& Places() const { return places; }
    // Where a choice is recorded: a training frame's key and the place's offset in it.
    struct Slot {
        std::string frame;
        engine::Vector2 offset;
    };
    // Writes every choice into the training asset, once per slot the place has in its context.
    void Export(BotTrainData& out, const std::function<std::vector<Slot>(const Place&, int context)>& slots) const;
    void Report() const;

private:
    struct Candidate {
        float angle;
        float length;
        engine::Vector2 Swipe() const;
    };
    struct Option {
        size_t candidate;
        Landing landing;
        ThrowOutcome outcome;
    };

    int Find(const RestPose& pose, bool shared) const;
    int FindOrAdd(const RestPose& pose, bool shared);
    void Solve(int place, std::vector<int> pending);
    bool Good(const Place& from, int context, const ThrowOutcome& o, const Landing& l, float progress) const;
    // Per context: whether the candidate's neighbours land alike there too.
    std::vector<bool> Robust(const Place& from, const Candidate& c, const std::vector<int>& which,
                             const std::vector<Landing>& expected);
    // The family's view of a landing, with a killed target's fall put back at the start.
    Landing Resolve(const Place& from, int context, const ThrowOutcome& o) const;
    void Accept(int place, int context, const Candidate& c, const Option& option);
    void MarkDead(int place, int context);

    ThrowLab& lab;
    std::vector<int> contexts;
    Options options;
    std::vector<Candidate> candidates;
    std::vector<Place> places;
    std::map<std::pair<int, int>, std::vector<int>> parents;       // (place, context) -> parent places
    std::map<std::pair<int, int>, std::set<int>> forbidden;        // (place, context) -> landings to avoid
    std::vector<std::pair<int, int>> work;                         // (place, context) to solve
};
