#pragma once
// The float fields an Animator's clips drive, resolved once from (path, component
// type, field) to a pointer, and the blend of the values the playing states give
// them. A frame allocates nothing.
#include <string>
#include <vector>

#include "engine/render/AnimatorController.h"
#include "engine/runtime/GameObject.h"

namespace engine {

class AnimatorBindings {
public:
    // Resolves every curve of every clip under `root`; logs each curve that finds no field.
    void Bind(GameObject* root, const AnimatorController& controller);
    void Clear();
    int propertyCount() const { return static_cast<int>(properties_.size()); }

    // One frame: per layer, the clips of its playing states with weights that sum to 1.
    // A field that a state's clip does not animate takes its value from before binding.
    void BeginFrame();
    // A state without a clip passes null: it holds every field at its value from before binding.
    void AddClip(const AnimationClip* clip, int clipIndex, float clipTime, float weight);
    // Lays the layer over the layers below it; the first layer always weighs 1.
    void EndLayer(float layerWeight, bool firstLayer);
    // Writes every field a layer animated this frame.
    void Apply();

private:
    struct Property {
        Ref<Component> owner;
        float* value = nullptr;
        float defaultValue = 0.0f;
        float result = 0.0f;      // over the layers so far
        float layerSum = 0.0f;    // weighted values of this layer's states
        float layerCover = 0.0f;  // the weight of this layer's states that animate it
        bool written = false;
    };
    int Resolve(GameObject* root, const AnimationCurveBinding& binding);

    std::vector<Property> properties_;
    std::vector<std::vector<int>> curveProperty_;  // [clip][curve] -> property, -1 when unresolved
    float layerWeightSum_ = 0.0f;
};

}  // namespace engine
