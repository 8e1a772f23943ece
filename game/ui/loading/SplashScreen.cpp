/*
 * Keeps a start-up cover active while its list of blockers has entries. Open and AddBlocker fill
 * the list, RemoveBlocker empties it at once or through a timed routine, and LateUpdate closes the
 * cover when nothing is left.
 */
#include "game/ui/loading/SplashScreen.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"

REFLECT_TYPE(SplashScreen);

void SplashScreen::Reflect(engine::TypeBuilder<SplashScreen>& t) {
    t.Base<engine::Behaviour>().Method("Close", &SplashScreen::Close);
}

void SplashScreen::Open(const void* blocker) {
    gameObject()->SetActive(true);
    AddBlocker(blocker);
}

void SplashScreen::AddBlocker(const void* blocker) {
    if (!blocker) return;
    if (!blockers) blockers.emplace();
    if (!Holds(blocker)) blockers->push_back(blocker);
}

void SplashScreen::RemoveBlocker(const void* blocker, float delay) {
    if (!blocker || !Holds(blocker)) return;
    if (delay > 0.0f) {
        // The blocker stays in the list during the delay, so the cover remains up until the
        // routine releases it.
        StartRoutine(RemoveBlockerRoutine(blocker, delay));
    } else {
        Release(blocker);
    }
}

void SplashScreen::Close() {
    if (blockers) blockers->clear();
    gameObject()->SetActive(false);
}

void SplashScreen::LateUpdate() {
    // Checking late in the frame lets one holder hand over to another within the same frame
    // without the cover closing between them.
    if (!blockers || blockers->empty()) Close();
}

bool SplashScreen::Holds(const void* blocker) const {
    // Blockers are compared by address only and never dereferenced.
    return blockers && std::find(blockers->begin(), blockers->end(), blocker) != blockers->end();
}

void SplashScreen::Release(const void* blocker) {
    if (blockers) std::erase(*blockers, blocker);
}

engine::Routine SplashScreen::RemoveBlockerRoutine(const void* blocker, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    Release(blocker);  // nothing when it was released meanwhile
}
