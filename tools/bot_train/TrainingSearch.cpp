/*
 * Searches for a swipe that carries the knife on from each place where it can come to rest, in
 * each context where it gets there. AddStart queues pairs of place and context; Run takes them in
 * rounds, and Solve scans the candidate swipes with ThrowLab, keeps the robust ones and hands its
 * picks to Accept, which queues the places they land on. When a pair has no swipe, MarkDead sends
 * the pairs that led to it back for another. Export and Report read the finished choices, so they
 * come after Run. Places are referred to by index, so they are appended and not removed.
 */
#include "tools/bot_train/TrainingSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Mathf.h"
#include "game/knife/BotTrainData.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float PREFERRED_ANGLE = 50.0f;  // degrees above the horizontal
constexpr float MIN_ANGLE = 20.0f;
constexpr float MAX_ANGLE = 85.0f;
constexpr float ANGLE_STEP = 2.5f;
constexpr float MIN_LENGTH = 0.25f;
constexpr float MAX_LENGTH = 1.3f;
constexpr float LENGTH_STEP = 0.02f;
// A swipe counts only when its neighbours by these steps land in the same place too.
constexpr float ROBUST_LENGTH = 0.012f;
constexpr float ROBUST_ANGLE = 1.0f;
constexpr int ROBUST_NEEDED = 2;  // of the four neighbours

// The smaller turn between two angles, 0 to 180 degrees, across the wrap: 350 against 0 gives 350,
// then -10, then 10; 10 against 350 gives -340, then 20.
float AngleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return std::fabs(d);
}

// Rests this close count as one place: the thrower looks its swipes up by the nearest place
// and angle, and every kept swipe is known to work when a little off (Robust). The chunks'
// joint is reached from every chunk in many ways, so its places are merged more coarsely;
// a swipe that then misses puts the knife back at a pivot, whose swipes are exact.
constexpr float SAME_PLACE_DISTANCE = 0.15f;
constexpr float SAME_PLACE_ANGLE = 6.0f;
constexpr float SAME_SHARED_PLACE_DISTANCE = 0.35f;
constexpr float SAME_SHARED_PLACE_ANGLE = 12.0f;

// Two rests 0.3 apart and turned by 10 degrees are one place when shared and two when not.
// Surfaces are compared by path, so poses from different contexts can match. A placed and a stuck
// knife on the same surface stay separate places.
bool SamePose(const RestPose& a, const RestPose& b, bool shared) {
    if (a.surface != b.surface || a.placed != b.placed) return false;
    if (a.placed) return true;  // a respawn puts the knife at the surface's pivot
    const float distance = shared ? SAME_SHARED_PLACE_DISTANCE : SAME_PLACE_DISTANCE;
    const float angle = shared ? SAME_SHARED_PLACE_ANGLE : SAME_PLACE_ANGLE;
    return (a.contactPosition - b.contactPosition).magnitude() < distance &&
           engine::Quaternion::Angle(a.knifeRotation, b.knifeRotation) < angle;
}

}  // namespace

Vector2 TrainingSearch::Candidate::Swipe() const {
    const float a = angle * engine::Mathf::Deg2Rad;
    return {length * std::cos(a), length * std::sin(a)};
}

TrainingSearch::TrainingSearch(ThrowLab& lab, std::vector<int> contexts, Options options)
    : lab(lab), contexts(std::move(contexts)), options(options) {
    // Angles nearest the preferred one first, each from the gentlest swipe up.
    std::vector<float> angles;
    // The steps give 27 angles and 53 lengths (0.25 to 1.29), so 1431 candidates. The small
    // margins in the end tests guard the last value against rounding.
    for (float a = MIN_ANGLE; a <= MAX_ANGLE + 1e-3f; a += ANGLE_STEP) angles.push_back(a);
    // The sort is stable, so ties keep the flatter angle first: 50, 47.5, 52.5, 45, 55. A
    // candidate's index is therefore its rank of preference, which Solve uses to scan and to break
    // ties.
    std::stable_sort(angles.begin(), angles.end(), [](float x, float y) {
        return std::fabs(x - PREFERRED_ANGLE) < std::fabs(y - PREFERRED_ANGLE);
    });
    for (float a : angles)
        for (float l = MIN_LENGTH; l <= MAX_LENGTH + 1e-4f; l += LENGTH_STEP) candidates.push_back({a, l});
}

int TrainingSearch::Find(const RestPose& pose, bool shared) const {
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i].shared == shared && SamePose(places[i].pose, pose, shared)) return static_cast<int>(i);
    return -1;
}

int TrainingSearch::FindOrAdd(const RestPose& pose, bool shared) {
    if (const int known = Find(pose, shared); known >= 0) return known;
    Place p;
    p.pose = pose;
    p.shared = shared;
    // The place looks the same in every context that has its surface.
    for (int c : contexts) {
        if (!lab.Find(c, pose.surface)) continue;
        p.botPosition = lab.BotPosition(c, pose);
        p.botAngle = lab.BotAngle(c, pose);
        break;
    }
    places.push_back(std::move(p));
    return static_cast<int>(places.size()) - 1;
}

void TrainingSearch::AddStart(const RestPose& pose, bool shared, const std::vector<int>& which) {
    const int id = FindOrAdd(pose, shared);
    // A pair is queued only when the context is new to the place, so adding the same start twice
    // causes no second search.
    for (int c : which)
        if (places[static_cast<size_t>(id)].contexts.insert(c).second) work.emplace_back(id, c);
}

void TrainingSearch::Run() {
    while (!work.empty()) {
        // Grouping by place lets one swipe be simulated in all the waiting contexts together.
        // Pairs solved or marked dead since they were queued are skipped, and so are repeats.
        std::map<int, std::vector<int>> byPlace;
        for (const auto& [place, context] : work) {
            const Place& p = places[static_cast<size_t>(place)];
            if (p.choices.count(context) || p.dead.count(context)) continue;
            auto& list = byPlace[place];
            if (std::find(list.begin(), list.end(), context) == list.end()) list.push_back(context);
        }
        // Emptied before solving, because Solve queues the next round through Accept and MarkDead.
        work.clear();
        for (auto& [place, pending] : byPlace) Solve(place, pending);
    }
}

// The order of the tests matters: the distance limit comes before a win, while a win or a goal
// kill passes without the tilt and progress tests. Any other throw must stick outside a target,
// within maxTilt of angle 0, and land between progress and maxProgress ahead of the start.
bool TrainingSearch::Good(const Place& from, int context, const ThrowOutcome& o, const Landing& l,
                          float progress) const {
    if (l.kind == Landing::Kind::Invalid || o.damaged || o.outOfBounds) return false;
    // Wins by a stick count only from near enough, as every other stick.
    if (o.stuck && o.contact.x > from.botPosition.x + options.maxProgress) return false;
    if (l.kind == Landing::Kind::Win) return true;
    if (o.targetKilled && options.targetsAreGoals) return true;
    if (!o.stuck || o.stuckInTarget) return false;
    if (AngleBetween(o.angle, 0.0f) > options.maxTilt) return false;
    if (o.contact.x < from.botPosition.x + progress || o.contact.x > from.botPosition.x + options.maxProgress)
        return false;
    (void)context;
    return true;
}

// Asks each context for at least two neighbours that are good and end the same way: the same kind
// of landing and, for a rest, the same surface, though not the same spot. For 50 degrees and
// length 0.49 it throws 0.478 and 0.502 at 50 degrees, then 49 and 51 degrees at 0.49. Progress is
// judged by fallbackProgress, even for a swipe found under minProgress.
std::vector<bool> TrainingSearch::Robust(const Place& from, const Candidate& c, const std::vector<int>& which,
                                         const std::vector<Landing>& expected) {
    const Candidate neighbours[] = {{c.angle, c.length - ROBUST_LENGTH},
                                    {c.angle, c.length + ROBUST_LENGTH},
                                    {c.angle - ROBUST_ANGLE, c.length},
                                    {c.angle + ROBUST_ANGLE, c.length}};
    std::vector<int> alike(which.size(), 0);
    for (const Candidate& n : neighbours) {
        const std::vector<ThrowOutcome> outcomes = lab.Throw(from.pose, n.Swipe(), which);
        for (size_t k = 0; k < which.size(); ++k) {
            const Landing l = Resolve(from, which[k], outcomes[k]);
            if (!Good(from, which[k], outcomes[k], l, options.fallbackProgress) || l.kind != expected[k].kind) continue;
            if (l.kind == Landing::Kind::Rest && l.pose.surface != expected[k].pose.surface) continue;
            ++alike[k];
        }
    }
    std::vector<bool> out;
    for (int a : alike) out.push_back(a >= ROBUST_NEEDED);
    return out;
}

Landing TrainingSearch::Resolve(const Place& from, int context, const ThrowOutcome& o) const {
    Landing l = classify(context, o);
    // Overrides the classifier for a killed goal after which the knife did not stick again. As a
    // placed rest it is a different place from a stuck start on the same surface, so it gets its
    // own position, angle and swipes.
    if (o.targetKilled && !o.stuck && options.targetsAreGoals && l.kind != Landing::Kind::Win) {
        // The target died and the knife fell: the level puts it back where it was.
        l.kind = Landing::Kind::Rest;
        l.pose = from.pose;
        l.pose.placed = true;
        l.shared = from.shared;
    }
    return l;
}

void TrainingSearch::Solve(int place, std::vector<int> pending) {
    const Place from = places[static_cast<size_t>(place)];
    std::fprintf(stderr, "solve %d %s (%.2f, %.2f)%s in %zu contexts\n", place, from.pose.surface.c_str(),
                 from.botPosition.x, from.botPosition.y, from.pose.placed ? " placed" : "", pending.size());
    std::map<int, std::vector<Option>> found;
    // How many candidates are tried even in contexts that already have a swipe: sharedScanBudget
    // for a shared place, or all of them when that is 0. An own place gets 0, so each context
    // stops at its first robust swipe.
    const int budget = from.shared && options.sharedScanBudget > 0 ? options.sharedScanBudget
                       : from.shared                             ? static_cast<int>(candidates.size())
                                                                 : 0;
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass starts again from the first candidate, for the contexts that found
        // nothing under minProgress.
        const float progress = pass == 0 ? options.minProgress : options.fallbackProgress;
        for (size_t i = 0; i < candidates.size(); ++i) {
            // Shared places try their first candidates everywhere, to find swipes that serve many.
            std::vector<int> active;
            for (int c : pending)
                if ((pass == 0 && static_cast<int>(i) < budget) || found[c].empty()) active.push_back(c);
            if (active.empty()) break;
            const std::vector<ThrowOutcome> outcomes = lab.Throw(from.pose, candidates[i].Swipe(), active);
            std::vector<int> good;
            std::vector<Landing> landings;
            std::vector<ThrowOutcome> kept;
            for (size_t k = 0; k < active.size(); ++k) {
                const int c = active[k];
                const Landing l = Resolve(from, c, outcomes[k]);
                if (!Good(from, c, outcomes[k], l, progress)) continue;
                // Skips landings already found to be dead ends for this pair. Find gives -1 for a
                // place not seen before, which is never in the set, so new places pass.
                if (l.kind == Landing::Kind::Rest && forbidden[{place, c}].count(Find(l.pose, l.shared))) continue;
                good.push_back(c);
                landings.push_back(l);
                kept.push_back(outcomes[k]);
            }
            if (good.empty()) continue;
            const std::vector<bool> robust = Robust(from, candidates[i], good, landings);
            for (size_t k = 0; k < good.size(); ++k)
                if (robust[k]) found[good[k]].push_back({i, landings[k], kept[k]});
        }
        bool all = true;
        for (int c : pending) all = all && !found[c].empty();
        if (all) break;
    }

    // Greedy cover: the candidate that serves most of the remaining contexts first.
    std::set<int> remaining;
    for (int c : pending)
        if (!found[c].empty()) remaining.insert(c);
    while (!remaining.empty()) {
        std::map<size_t, std::vector<int>> serves;
        for (int c : remaining)
            for (const Option& o : found[c]) serves[o.candidate].push_back(c);
        if (serves.empty()) break;
        // Equal counts go to the lower index, the more preferred swipe. If candidate 4 serves
        // contexts 1 and 2 and candidate 9 serves 2 and 3, then 4 is taken first and 9 follows for
        // context 3 alone.
        auto best = std::max_element(serves.begin(), serves.end(), [](const auto& a, const auto& b) {
            return a.second.size() < b.second.size() || (a.second.size() == b.second.size() && a.first > b.first);
        });
        const size_t chosen = best->first;
        for (int c : best->second) {
            const auto& options = found[c];
            auto it = std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.candidate == chosen; });
            Accept(place, c, candidates[chosen], *it);
            remaining.erase(c);
        }
    }
    for (int c : pending)
        if (!places[static_cast<size_t>(place)].choices.count(c)) MarkDead(place, c);
}

void TrainingSearch::Accept(int place, int context, const Candidate& c, const Option& option) {
    Choice choice;
    choice.swipe = c.Swipe();
    const Place& from = places[static_cast<size_t>(place)];
    choice.move = option.outcome.contact - from.botPosition;
    // A landing that is not a rest queues nothing: the path ends there.
    if (option.landing.kind == Landing::Kind::Rest) {
        // This can append to places, so the move is computed before it and `to` is fetched after
        // it; a reference held across the call could dangle.
        const int next = FindOrAdd(option.landing.pose, option.landing.shared);
        choice.landing = next;
        // The link back that MarkDead follows when this landing turns out to lead nowhere.
        parents[{next, context}].push_back(place);
        Place& to = places[static_cast<size_t>(next)];
        if (to.dead.count(context)) {
            // Known to lead nowhere: keep looking.
            forbidden[{place, context}].insert(next);
            work.emplace_back(place, context);
            return;
        }
        // A shared place serves every context; an own place only the one it was reached in.
        std::vector<int> reach = option.landing.shared ? contexts : std::vector<int>{context};
        for (int c2 : reach)
            if (to.contexts.insert(c2).second) work.emplace_back(next, c2);
    }
    places[static_cast<size_t>(place)].choices[context] = choice;
}

// Passes a failure back one step: a parent whose choice led here loses it, may not land here again
// and is queued. If it then finds no other swipe, Solve marks it dead in turn, and so on towards
// the starts.
void TrainingSearch::MarkDead(int place, int context) {
    Place& p = places[static_cast<size_t>(place)];
    if (!p.dead.insert(context).second) return;
    p.choices.erase(context);
    // Every swipe that led here in this context must find another way.
    for (int parent : parents[{place, context}]) {
        Place& q = places[static_cast<size_t>(parent)];
        auto it = q.choices.find(context);
        // Links are not removed when a choice changes, so the parent may by now land elsewhere;
        // its present choice is then left alone.
        if (it == q.choices.end() || it->second.landing != place) continue;
        q.choices.erase(it);
        forbidden[{parent, context}].insert(place);
        work.emplace_back(parent, context);
    }
}

// Writes one entry per slot for each surviving choice; dead pairs have none, since MarkDead erases
// theirs. A slot shifts the position, while angle, swipe and move stay the same.
void TrainingSearch::Export(BotTrainData& out,
                            const std::function<std::vector<Slot>(const Place&, int context)>& slots) const {
    for (const Place& p : places)
        for (const auto& [context, choice] : p.choices)
            for (const Slot& slot : slots(p, context))
                out.AddData(slot.frame, p.botPosition + slot.offset, p.botAngle, choice.swipe, choice.move, 0.05f,
                            2.0f, 0.005f);
}

void TrainingSearch::Report() const {
    // Both count pairs of place and context: one place dead in three contexts adds 3.
    int solved = 0, dead = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& p = places[i];
        solved += static_cast<int>(p.choices.size());
        dead += static_cast<int>(p.dead.size());
        if (p.dead.empty()) continue;
        std::string list;
        for (int c : p.dead) list += " [" + lab.At(c).label + "]";
        std::printf("  dead end at %s (%.2f, %.2f) angle %.0f%s in%s\n", p.pose.surface.c_str(), p.botPosition.x,
                    p.botPosition.y, p.botAngle, p.pose.placed ? " placed" : "", list.c_str());
    }
    for (const Place& p : places) {
        if (!p.shared || p.choices.empty()) continue;
        // Exact float keys work because contexts that share a candidate hold identically computed
        // swipes. With three contexts on one swipe and one on another, the line reports 2 swipes
        // for 4 contexts and lists 3 and 1, ordered by the swipe's x.
        std::map<std::pair<float, float>, int> distinct;
        for (const auto& [context, choice] : p.choices) ++distinct[{choice.swipe.x, choice.swipe.y}];
        std::string covers;
        for (const auto& [swipe, n] : distinct) covers += " " + std::to_string(n);
        std::printf("  shared %s (%.2f, %.2f) angle %.0f: %zu swipes for %zu contexts:%s\n", p.pose.surface.c_str(),
                    p.botPosition.x, p.botPosition.y, p.botAngle, distinct.size(), p.choices.size(), covers.c_str());
    }
    std::printf("  %zu places, %d swipes, %d dead ends\n", places.size(), solved, dead);
}
