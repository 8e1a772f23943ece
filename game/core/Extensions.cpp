/*
 * Helpers for text, lists, layers and plane geometry that keep no state beyond two compiled
 * patterns. The tag functions pass one of those patterns to a shared matcher, the two screen casts
 * differ only in the plane they build, and line thinning repeats a local scan from each kept
 * point.
 */
#include "game/core/Extensions.h"

#include <limits>

#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/render/Camera.h"

namespace {

// The lazy .*? ends a tag at the first closing bracket, so two tags on one line stay two matches.
constexpr const char* kRichTextTags =
    "<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";

engine::Vector3 CastOnPlane(const engine::Camera& camera, engine::Vector3 screenPoint,
                            const engine::Plane& plane) {
    engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    float distance = 0.0f;
    plane.Raycast(ray, distance);  // a miss still gives the distance the plane reports
    return ray.GetPoint(distance);
}

// The point of the scan window after `from` that turns most to the left.
size_t MostLeftTurn(const std::vector<engine::Vector2>& points, size_t from, float minStep, float maxStep) {
    const engine::Vector2 a = points[from];
    const engine::Vector2 d = (points[from + 1] - a).normalized();
    float best = std::numeric_limits<float>::lowest();
    size_t next = from + 1;
    for (size_t j = from + 1; j < points.size(); ++j) {
        float r = engine::Vector2::Distance(a, points[j]);
        if (r <= minStep) continue;
        // The scan ends at the first point too far away, so a line that later curves back into
        // range is not picked up.
        if (r > maxStep) break;
        engine::Vector2 u = (points[j] - a).normalized();
        // The cross product of two unit vectors is the sine of the turn: with d = (1, 0), u = (0,
        // 1) scores 1 and u = (0.6, -0.8) scores -0.8.
        float c = d.x * u.y - d.y * u.x;
        if (c > best) {
            best = c;
            next = j;
        }
    }
    return next;
}

}  // namespace

const std::regex& Extensions::RICH_TEXT_PATTERN() {
    // Built on the first call and then reused, as compiling a regex is costly.
    static const std::regex pattern(kRichTextTags, std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

const std::regex& Extensions::RICH_TEXT_PATTERN_WITH_SPACES() {
    static const std::regex pattern(std::string(kRichTextTags) + "| |\n",
                                    std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

std::optional<std::vector<engine::Transform*>> Extensions::GetChilds(const engine::Transform* transform) {
    if (!transform || transform->childCount() == 0) return std::nullopt;
    return transform->children();
}

// The overshoot is dropped, unlike a modulo: in the range 0 to 3, index 6 gives 0, not 2.
int Extensions::Repeat(int index, int minValue, int maxValue) {
    if (index > maxValue) return minValue;
    if (index < minValue) return maxValue;
    return index;
}

std::vector<TextTagMatch> Extensions::GetRegexMatchedTextTagCollection(std::string_view line,
                                                                       const std::regex& pattern,
                                                                       int& visibleLength) {
    std::vector<TextTagMatch> matches;
    size_t hidden = 0;
    for (std::cregex_iterator it(line.data(), line.data() + line.size(), pattern), end; it != end; ++it) {
        matches.push_back({static_cast<size_t>(it->position()), it->str()});
        hidden += static_cast<size_t>(it->length());
    }
    // For "<b>Hi</b>" the matches take 3 and 4 of 9 chars, leaving 2. Lengths are in bytes, so a
    // multi-byte UTF-8 letter counts more than once.
    visibleLength = static_cast<int>(line.size() - hidden);
    return matches;
}

std::vector<TextTagMatch> Extensions::GetRegexMatchedRichTextTagCollection(std::string_view line,
                                                                           int& visibleLength) {
    return GetRegexMatchedTextTagCollection(line, RICH_TEXT_PATTERN(), visibleLength);
}

std::vector<TextTagMatch> Extensions::GetRegexMatchedRichTextTagCollectionWithSpaces(std::string_view line,
                                                                                     int& visibleLength) {
    return GetRegexMatchedTextTagCollection(line, RICH_TEXT_PATTERN_WITH_SPACES(), visibleLength);
}

std::optional<std::vector<engine::Vector2>> Extensions::OptimizeLine(
    const std::vector<engine::Vector2>* points, float minStepDistance, float maxStepDistance) {
    if (!points) return std::nullopt;
    if (points->size() <= 2) return *points;
    std::vector<engine::Vector2> result;
    size_t i = 0;
    while (true) {
        result.push_back((*points)[i]);
        // The loop ends only on the last index, so both end points of the line are kept.
        if (i == points->size() - 1) break;
        i = MostLeftTurn(*points, i, minStepDistance, maxStepDistance);
    }
    return result;
}

bool Extensions::IsLayerMaskLayer(uint32_t mask, int layer) {
    // Wraps the layer into 0 to 31, negatives included (33 gives 1, -1 gives 31), because shifting
    // by a value outside that range is undefined.
    int bit = ((layer % 32) + 32) % 32;
    return (mask & (1u << bit)) != 0;
}

engine::Vector3 Extensions::ScreenToWorldViewPlane(const engine::Camera& camera, engine::Vector3 screenPoint,
                                                   float planeDistance) {
    const engine::Transform* t = camera.transform();
    // The distance is measured along the camera's forward axis, not along the ray, so all screen
    // points land at the same depth.
    engine::Plane plane(t->forward(), t->position() + t->forward() * planeDistance);
    return CastOnPlane(camera, screenPoint, plane);
}

engine::Vector3 Extensions::ScreenToWorldZeroPlane(const engine::Camera& camera,
                                                   engine::Vector3 screenPoint) {
    return CastOnPlane(camera, screenPoint, engine::Plane(engine::Vector3(0, 0, 1), engine::Vector3::zero()));
}

void Extensions::SetLayerWithChilds(engine::GameObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    for (engine::Transform* child : go->transform()->children())
        SetLayerWithChilds(child->gameObject(), layer);
}

// Solves p1 + t * d1 = p3 + u * d2 by cross products. For (0,0)-(2,2) and (0,2)-(2,0), den is -8
// and both u and t are 0.5, giving (1,1). Touching end points count as crossing; on false,
// intersection stays (0,0).
bool Extensions::LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                          engine::Vector2 p4, engine::Vector2& intersection) {
    intersection = engine::Vector2(0, 0);
    engine::Vector2 d1 = p2 - p1;
    engine::Vector2 d2 = p4 - p3;
    engine::Vector2 w = p3 - p1;
    float den = d1.x * d2.y - d1.y * d2.x;
    // Zero means parallel directions or a segment without length; leaving here also avoids the
    // division by zero below.
    if (den == 0.0f) return false;
    float u = (d1.y * w.x - d1.x * w.y) / den;
    if (u < 0.0f || u > 1.0f) return false;
    float t = (w.x * d2.y - w.y * d2.x) / den;
    if (t < 0.0f || t > 1.0f) return false;
    intersection = p1 + d1 * t;
    return true;
}
