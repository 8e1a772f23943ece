#pragma once
// TrailRenderer: a ribbon along the path its object moved over the last `time`
// seconds; newest points use the start width and colour, the oldest the end ones.
#include <vector>

#include "engine/render/LineStrip.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    // Seconds a point lives.
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }
    // A new point is recorded once the object has moved this far from the last one.
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    // While off, no points are added; the old ones still fade.
    bool emitting() const { return emitting_; }
    void SetEmitting(bool v) { emitting_ = v; }

    // Recorded points, oldest first.
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    void Clear() { points_.clear(); }

    void PrepareFrame() override;
    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<TrailRenderer>& t);

private:
    struct TrailPoint {
        Vector3 position;
        double time;
    };
    void BuildPoints(std::vector<StripPoint>& out) const;

    float time_ = 1.0f;
    float startWidth_ = 0.2f;
    float endWidth_ = 0.0f;
    Color startColor_ = Color::white();
    Color endColor_ = {1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    std::vector<TrailPoint> points_;
};

}  // namespace engine
