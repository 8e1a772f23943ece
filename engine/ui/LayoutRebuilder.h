#pragma once
// LayoutRebuilder: runs layout passes. Changes mark the layout root above them
// (the topmost of an unbroken chain of layout groups); the UI system rebuilds the
// marked roots once a frame, before the canvases draw.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Schedules the layout that `rect` takes part in for the next rebuild.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out `rect` and its subtree now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Rebuilds every scheduled root; returns how many were rebuilt.
    static int RebuildDirty();
    static bool isRebuilding();
    static bool HasPending();

private:
    static void Rebuild(RectTransform* root);
    static void CalculateHorizontal(RectTransform* rect);
    static void CalculateVertical(RectTransform* rect);
    static void ControlHorizontal(RectTransform* rect);
    static void ControlVertical(RectTransform* rect);
};

}  // namespace engine
