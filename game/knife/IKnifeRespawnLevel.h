#pragma once
// What knife triggers ask of the level being played: respawning the knife now or after the
// fail delay, and stopping a pending delayed respawn.
class IKnifeRespawnLevel {
public:
    virtual ~IKnifeRespawnLevel() = default;
    virtual void Respawn() = 0;
    virtual void RespawnDelayed() = 0;
    // True when a delayed respawn was waiting and is now stopped.
    virtual bool StopFailRoutine() = 0;
};
