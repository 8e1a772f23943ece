/*
 * Turns clip curves into direct writes to component fields. Bind maps each curve to a property
 * that holds a float pointer and the value found there at that moment. A frame then runs
 * BeginFrame, AddClip for the states of a layer, EndLayer to fold that layer into the running
 * result, and finally Apply, so layers must come in order from the bottom up.
 */
#include "engine/render/AnimatorBindings.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {
namespace {

// A registered type name also matches components derived from it; an unregistered one is compared
// by exact name. The first match in component order wins.
Component* FindComponent(GameObject* go, const std::string& typeName) {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    for (const auto& c : go->components()) {
        const TypeInfo* t = c->type();
        if (!t) continue;
        if (wanted ? t->IsA(wanted->type()) : t->name() == typeName) return c.get();
    }
    return nullptr;
}

// The field as declared, with the object pointer adjusted to the type that declares it.
float* FindFloatField(Component* c, const std::string& fieldName) {
    float* found = nullptr;
    c->type()->ForEachField(c->type()->FromObject(c), [&](const FieldInfo& f, void* declaring) {
        // The first field of that name with a float accessor is kept; the walk itself runs on to
        // the end.
        if (!found && f.name == fieldName && f.floatRef) found = f.floatRef(declaring);
    });
    return found;
}

}  // namespace

void AnimatorBindings::Clear() {
    properties_.clear();
    curveProperty_.clear();
}

void AnimatorBindings::Bind(GameObject* root, const AnimatorController& controller) {
    Clear();
    curveProperty_.resize(controller.clips.size());
    for (size_t c = 0; c < controller.clips.size(); ++c) {
        const AnimationClip& clip = controller.clips[c];
        // Slots start at -1, the mark for a curve without a field, which AddClip skips.
        curveProperty_[c].resize(clip.curves.size(), -1);
        for (size_t k = 0; k < clip.curves.size(); ++k) {
            const auto& b = clip.curves[k];
            curveProperty_[c][k] = Resolve(root, b);
            if (curveProperty_[c][k] < 0)
                Log::Warning("Animator on '" + root->name() + "': clip '" + clip.name + "' animates '" +
                             (b.path.empty() ? "" : b.path + "/") + b.type + "." + b.field +
                             "', which is not a float field there");
        }
    }
}

int AnimatorBindings::Resolve(GameObject* root, const AnimationCurveBinding& binding) {
    Transform* target = binding.path.empty() ? root->transform() : root->transform()->Find(binding.path);
    if (!target) return -1;
    Component* component = FindComponent(target->gameObject(), binding.type);
    if (!component) return -1;
    float* value = FindFloatField(component, binding.field);
    if (!value) return -1;
    // Clips that animate the same field share one property.
    for (size_t i = 0; i < properties_.size(); ++i)
        if (properties_[i].value == value) return static_cast<int>(i);
    Property p;
    p.owner = Ref<Component>(component);
    p.value = value;
    // Read before any clip writes the field, so it is the value that uncovered weight falls back
    // to.
    p.defaultValue = *value;
    properties_.push_back(p);
    return static_cast<int>(properties_.size()) - 1;
}

void AnimatorBindings::BeginFrame() {
    for (auto& p : properties_) {
        p.written = false;
        p.layerSum = 0.0f;
        p.layerCover = 0.0f;
    }
    layerWeightSum_ = 0.0f;
}

void AnimatorBindings::AddClip(const AnimationClip* clip, int clipIndex, float clipTime, float weight) {
    // Counted before the clip is checked, so a state without a clip still pulls covered fields
    // towards their defaults.
    layerWeightSum_ += weight;
    if (!clip || clipIndex < 0 || static_cast<size_t>(clipIndex) >= curveProperty_.size()) return;
    const auto& map = curveProperty_[static_cast<size_t>(clipIndex)];
    // Both sizes bound the loop because the map dates from Bind and the clip may have a different
    // number of curves by now.
    for (size_t k = 0; k < map.size() && k < clip->curves.size(); ++k) {
        if (map[k] < 0) continue;
        Property& p = properties_[static_cast<size_t>(map[k])];
        p.layerSum += weight * clip->curves[k].curve.Evaluate(clipTime);
        p.layerCover += weight;
    }
}

void AnimatorBindings::EndLayer(float layerWeight, bool firstLayer) {
    const float w = firstLayer ? 1.0f : Mathf::Clamp01(layerWeight);
    for (auto& p : properties_) {
        if (p.layerCover > 0.0f) {
            // Weight that no curve covered goes to the default. With default 2 and one state of
            // weight 0.75 giving 10, this is 7.5 + 0.25 * 2 = 8; over a lower value of 4 at layer
            // weight 0.5 the result is 6.
            float layerValue = p.layerSum + (layerWeightSum_ - p.layerCover) * p.defaultValue;
            float below = p.written ? p.result : p.defaultValue;
            p.result = Mathf::LerpUnclamped(below, layerValue, w);
            p.written = true;
        }
        p.layerSum = 0.0f;
        p.layerCover = 0.0f;
    }
    layerWeightSum_ = 0.0f;
}

void AnimatorBindings::Apply() {
    for (auto& p : properties_)
        if (p.written && p.owner) *p.value = p.result;
}

}  // namespace engine
