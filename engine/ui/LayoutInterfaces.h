#pragma once
// The roles a component can play in automatic layout. A layout pass first asks
// every element for its sizes (children before parents), then lets controllers
// set rects (parents before children), horizontally and then vertically.
namespace engine {

// Reports min, preferred and flexible sizes; a negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    // Among the elements on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// Sets rects during the layout pass.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its children's rects.
class ILayoutGroup : public ILayoutController {};

// A controller of its own rect; runs before the other controllers on its object.
class ILayoutSelfController : public ILayoutController {};

// An object whose rect layout groups leave alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
