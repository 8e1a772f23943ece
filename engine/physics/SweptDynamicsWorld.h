#pragma once
// SweptDynamicsWorld: Bullet's discrete world with swept motion for fast bodies. Internal.
//
// A body whose motion in one step (its centre's travel plus its spin times its reach) passes
// its CCD motion threshold sweeps each convex part of its shape from this step's pose to the
// next. Parts that would meet something the filter lets them touch stop the body where they
// meet it, keeping its velocity, so the next step's contacts and solver see the hit at its
// surface. Bullet's own swept motion handles single convex shapes only, with a sphere at the
// centre; a thin blade on a long compound tunnels through it.
#include <btBulletDynamicsCommon.h>

namespace engine {

class ContactFilter;

class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    SweptDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* config, const ContactFilter& filter);

    // Sets a body's motion threshold and core radius from its shape's smallest extent.
    static void FitSweep(btRigidBody& body);
    // Lists or unlists a body among the moving ones after its mass or flags changed in place
    // (Bullet sorts bodies only as they are added).
    void RelistBody(btRigidBody& body);

protected:
    void integrateTransforms(btScalar timeStep) override;
    // Bullet's centre-sphere contacts would stand in for the parts' own; the sweeps replace them.
    void createPredictiveContacts(btScalar timeStep) override;

private:
    bool IsFast(const btRigidBody& body, const btTransform& next, btScalar timeStep) const;
    // The deepest contact the body starts the step with.
    btScalar StartDepth(const btRigidBody& body);
    // Fraction of the step the body moves before a part meets something (1: nothing met).
    btScalar Sweep(btRigidBody& body, const btTransform& next, btScalar timeStep);
    btScalar SweepPart(btRigidBody& body, const btConvexShape& part, const btTransform& local,
                       const btTransform& next, btScalar timeStep, btScalar best);

    const ContactFilter& filter_;
    btScalar allowed_ = 0;  // the sinking the current body's sweeps let pass
};

}  // namespace engine
