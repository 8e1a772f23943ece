#pragma once
// Frame and game clocks. The Player writes these; game code reads them and may
// set timeScale, fixedDeltaTime and maximumDeltaTime.
// Headless runs simulate every clock here but the wall clock, which waits on outside services
// (the network, the advertising id) measure, since those answer in the machine's time.
namespace engine {

struct Time {
    static inline double time = 0;               // game seconds; stands still at timeScale 0
    static inline double unscaledTime = 0;       // real seconds of frames played
    static inline double fixedTime = 0;          // game time of the current or last fixed step
    static inline double realtimeSinceStartup = 0;
    static inline float deltaTime = 0;           // fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1.0f;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    // Seconds on the machine's steady clock since the first call; never simulated.
    static double WallClock();
    // Replaces the wall clock (tests); nullptr restores the machine's.
    static void SetWallClockSource(double (*source)());

    static void Reset() {
        time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
        deltaTime = unscaledDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        timeScale = 1.0f;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace engine
