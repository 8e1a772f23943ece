/*
 * Holds the pending click as a provider handle and a time stamp in one static state. An expired
 * entry needs no clean-up: it stops counting, and the next claim overwrites it.
 */
#include "game/ui/controls/UIEventSystem.h"

#include "engine/runtime/World.h"
#include "game/ui/controls/UITime.h"

struct UIEventSystem::State {
    // A handle, so a provider destroyed while its click is pending reads as none.
    engine::Ref<IUIEventProvider> m_currentEventProvider;
    double eventStartTime = 0.0;
};

UIEventSystem::State& UIEventSystem::Get() {
    static State state;
    // A static initializer runs once, so the hook that drops the pending click on a world reset is
    // added a single time.
    static const bool hooked = [] {
        engine::World::AddResetHook([] { state = State{}; });
        return true;
    }();
    (void)hooked;
    return state;
}

IUIEventProvider* UIEventSystem::CurrentEventProvider() { return Get().m_currentEventProvider.get(); }

void UIEventSystem::SetCurrentEventProvider(IUIEventProvider* provider) {
    State& state = Get();
    state.m_currentEventProvider = provider;
    if (provider) state.eventStartTime = UITime::Now();
}

double UIEventSystem::EventStartTime() { return Get().eventStartTime; }

bool UIEventSystem::CurrentEventProviderIsActual() {
    IUIEventProvider* provider = CurrentEventProvider();
    return provider && provider->IsActualEventProvider();
}

bool UIEventSystem::CurrentEventIsActual() {
    // A click stamped at 10.0 s blocks at 10.9 s but not at 11.0 s. The stamp starts at 0, so in
    // the first second after start-up it is the provider check that lets clicks through.
    return UITime::Now() - Get().eventStartTime < EVENT_ACTUALITY_TIME && CurrentEventProviderIsActual();
}
