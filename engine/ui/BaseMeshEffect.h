#pragma once
// BaseMeshEffect: a component that rewrites the mesh of the graphic on its
// object. Switching it on or off, or changing a setting, rebuilds that mesh.
#include "engine/ui/MeshModifier.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    // The graphic on this object, found on first use; null when there is none.
    Graphic* graphic() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<BaseMeshEffect>& t);

protected:
    // Marks the graphic's mesh for a rebuild after a setting changed.
    void SetGraphicDirty() const;

private:
    mutable Graphic* graphic_ = nullptr;
};

}  // namespace engine
