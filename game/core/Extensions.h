#pragma once
// Small stateless helpers used across the game.
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace engine {
class Camera;
}

// One match of a tag pattern in a line of text.
struct TextTagMatch {
    size_t index = 0;  // where it starts in the line
    std::string value;
};

class Extensions {
public:
    // Rich-text tags that do not show; the second also counts blanks and line breaks as hidden.
    static const std::regex& RICH_TEXT_PATTERN();
    static const std::regex& RICH_TEXT_PATTERN_WITH_SPACES();

    // The T of the first object, in list order, that carries one.
    template <class T>
    static T* GetComponent(const std::vector<engine::GameObject*>& objects) {
        for (auto* go : objects)
            if (T* t = go ? go->GetComponent<T>() : nullptr) return t;
        return nullptr;
    }
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go) {
        return GetOrAddComponent<T, T>(go);
    }
    // Its T when present; else adds a U (a T) and returns it.
    template <class T, class U>
    static T* GetOrAddComponent(engine::GameObject* go) {
        if (T* t = go->GetComponent<T>()) return t;
        return go->AddComponent<U>();
    }
    template <class T>
    static T* GetRootComponent(const engine::Scene* scene) {
        return scene ? GetComponent<T>(scene->GetRootGameObjects()) : nullptr;
    }
    template <class Map>
    static bool IsNullOrEmpty(const Map* map) {
        return !map || map->empty();
    }
    // In place: each element i swaps with a uniformly chosen element of the whole list.
    template <class T>
    static std::vector<T>& Shffle(std::vector<T>& original) {
        const int n = static_cast<int>(original.size());
        for (int i = 0; i < n; ++i) std::swap(original[i], original[engine::Random::Range(0, n)]);
        return original;
    }
    // The direct children in child order; nothing (not an empty list) for a leaf.
    static std::optional<std::vector<engine::Transform*>> GetChilds(const engine::Transform* transform);
    // One step of wrap-around: above the range gives min, below it gives max.
    static int Repeat(int index, int minValue, int maxValue);

    // Every match, ignoring case; visibleLength is the line's length minus the matched lengths.
    static std::vector<TextTagMatch> GetRegexMatchedTextTagCollection(std::string_view line,
                                                                      const std::regex& pattern,
                                                                      int& visibleLength);
    static std::vector<TextTagMatch> GetRegexMatchedRichTextTagCollection(std::string_view line,
                                                                          int& visibleLength);
    static std::vector<TextTagMatch> GetRegexMatchedRichTextTagCollectionWithSpaces(std::string_view line,
                                                                                    int& visibleLength);

    // Thins a polyline: from each kept point, the next kept one is the point between the two
    // step distances that turns most to the left. Nothing for no list.
    static std::optional<std::vector<engine::Vector2>> OptimizeLine(
        const std::vector<engine::Vector2>* points, float minStepDistance, float maxStepDistance);

    static bool IsLayerMaskLayer(uint32_t mask, int layer);
    // The screen point cast onto the plane facing the camera planeDistance ahead of it.
    static engine::Vector3 ScreenToWorldViewPlane(const engine::Camera& camera, engine::Vector3 screenPoint,
                                                  float planeDistance);
    // The screen point cast onto the play plane z = 0.
    static engine::Vector3 ScreenToWorldZeroPlane(const engine::Camera& camera, engine::Vector3 screenPoint);
    static void SetLayerWithChilds(engine::GameObject* go, int layer);

    static engine::Color SetAlpha(engine::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
    static engine::Vector3 XYZero(engine::Vector3 v) { return {v.x, v.y, 0.0f}; }
    static engine::Vector3 XZeroZero(engine::Vector3 v) { return {v.x, 0.0f, 0.0f}; }
    static engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }
    static engine::Vector3 XYZ(engine::Vector2 v) { return {v.x, v.y, 0.0f}; }

    template <class Knife>
    static void Unstuck(const std::vector<Knife*>& knives) {
        for (Knife* knife : knives)
            if (knife) knife->Unstuck();
    }

    // Whether segments p1-p2 and p3-p4 cross; parallel ones (collinear included) never do.
    static bool LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                         engine::Vector2 p4, engine::Vector2& intersection);
};
