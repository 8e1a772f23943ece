#pragma once
// Gives each current knife whose magnet radius is above zero a magnet from the pool, and
// keeps that magnet on the knife's centre of mass after every component has moved for the
// frame.
#include "engine/core/Object.h"
#include "engine/runtime/Component.h"

class Knife;
class KnifeController;
class Magnet;

class KnifeMagnetController : public engine::Behaviour {
public:
    engine::Ref<Magnet> magnetPrefab;  // the magnet template

    Knife* CurrentKnife() const;
    // The current knife's magnet, or none.
    Magnet* GetMagnet() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<KnifeMagnetController>& t);

private:
    void HandleKnifeChange(Knife* knife);
    void ReturnMagnet();

    engine::Ref<KnifeController> knifeController;  // injected
    engine::Ref<Knife> currentKnife;
    engine::Ref<Magnet> magnet;
};
