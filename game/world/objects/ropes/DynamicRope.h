#pragma once
// A rope whose length changes at run time and that tears; its links take knife hits and send
// a knife stuck in them back.
#include <vector>

#include "engine/runtime/Routine.h"
#include "game/core/PoolableParticles.h"
#include "game/world/objects/CollisionMaterial.h"
#include "game/world/objects/ropes/BaseRope.h"

class DynamicRope : public BaseRope {
public:
    engine::Ref<CollisionMaterial> collisionMaterial;
    int chainsCount = 0;
    engine::Ref<PoolableParticles> tearEffect;

    float Length() const { return m_length; }
    // Stores the length and spreads it evenly over the links.
    void SetLength(float length);
    void RecalculateLength();
    // Plays the tear effect at position and shrinks the rope to nothing, then hides it.
    void Tear(engine::Vector3 position);

    static void Reflect(engine::TypeBuilder<DynamicRope>& t);

protected:
    std::vector<engine::Transform*> GetRopeNodes() override;
    void GenerateChain(RopeChain* chain) override;

private:
    engine::Routine TearRoutine();

    float m_length = 1.0f;
};
