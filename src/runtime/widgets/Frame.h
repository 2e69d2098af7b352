#pragma once

#include "runtime/engine/scene/Component.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class PropertyBag;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

enum class Side { Left, Bottom, Right, Top };

// A rectangle of the interface with an opacity and a depth: what widgets and panels share.
//
// Each side can be anchored to another object. It then lies `relative` of the way across that
// object's frame (0 is left or bottom), plus `absolute` units.
//
// In a bundle: `depth`, and `anchor` (a node) with `anchorRelative` and `anchorAbsolute`, one number a side.
class Frame : public engine::Component {
public:
    // In the object's own units, about its origin.
    virtual Rect LocalRect() const = 0;
    // Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;

    virtual float Alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
    // Higher depths are drawn later and touched first; equal ones go by their order in the tree.
    int32_t Depth() const { return depth; }
    void SetDepth(int32_t value) { depth = value; }

    bool IsAnchored() const;
    // The target of the top side, else of the left, the bottom or the right.
    engine::SceneObject* AnchorTarget() const;
    int32_t AnchorOffset(Side side) const;
    void SetAnchorOffset(Side side, int32_t absolute);
    void SetAnchor(Side side, engine::SceneObject* target, float relative, int32_t absolute);
    // Anchors each side to the same side of the target.
    void SetAnchor(engine::SceneObject* target, int32_t left, int32_t bottom, int32_t right, int32_t top);
    // Changes the target of all four sides and keeps their offsets.
    void SetAnchor(engine::SceneObject* target);
    void ClearAnchors();
    // Anchors are followed at the end of each frame; this follows them now.
    void UpdateAnchors();
    static void UpdateAllAnchors();

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Moves and resizes the frame to cover that rectangle of its present local space.
    virtual void Cover(const Rect& rect) = 0;

private:
    struct Anchor {
        Weak<engine::SceneObject> target;
        float relative = 0.0f;
        int32_t absolute = 0;
    };

    Anchor& AnchorOf(Side side) { return anchors[static_cast<size_t>(side)]; }
    float AnchoredEdge(Side side, float unanchored);

    int32_t depth = 0;
    std::array<Anchor, 4> anchors{{{{}, 0.0f, 0}, {{}, 0.0f, 0}, {{}, 1.0f, 0}, {{}, 1.0f, 0}}};
};

}  // namespace kelvos::widgets
