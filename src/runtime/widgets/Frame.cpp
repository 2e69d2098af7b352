/*
 * Keeps the edges of a frame at set places relative to other scene objects. Each side has an
 * anchor: a target, a fraction across the target's rectangle and an offset. Enabled frames with a
 * live target stand on a shared roster, which UpdateAllAnchors walks; UpdateAnchors works out the
 * four edges and resizes the frame if they have moved. Loading and cloning only fill in the
 * anchors, and OnEnable puts the frame on the roster.
 */
#include "runtime/widgets/Frame.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/Roster.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Measuring.h"

namespace kelvos::widgets {

namespace {

constexpr std::array<Side, 4> ALL_SIDES = {Side::Left, Side::Bottom, Side::Right, Side::Top};

engine::Roster<Frame>& AnchoredFrames() {
    static engine::Roster<Frame> roster;
    return roster;
}

}  // namespace

std::array<Vec3, 4> Frame::WorldCorners() const {
    const Rect rect = LocalRect();
    const engine::SceneObject* object = GetSceneObject();
    return {object->TransformPoint({rect.x, rect.y, 0.0f}), object->TransformPoint({rect.x, rect.YMax(), 0.0f}),
            object->TransformPoint({rect.XMax(), rect.YMax(), 0.0f}),
            object->TransformPoint({rect.XMax(), rect.y, 0.0f})};
}

bool Frame::IsAnchored() const {
    return AnchorTarget() != nullptr;
}

// Returns the first live target in the order top, left, bottom, right. Targets that have been
// destroyed are passed over, so a frame that has lost them all counts as unanchored.
engine::SceneObject* Frame::AnchorTarget() const {
    for (const Side side : {Side::Top, Side::Left, Side::Bottom, Side::Right}) {
        if (engine::SceneObject* target = anchors[static_cast<size_t>(side)].target; IsAlive(target)) {
            return target;
        }
    }
    return nullptr;
}

int32_t Frame::AnchorOffset(Side side) const {
    return anchors[static_cast<size_t>(side)].absolute;
}

void Frame::SetAnchorOffset(Side side, int32_t absolute) {
    AnchorOf(side).absolute = absolute;
    UpdateAnchors();
}

void Frame::SetAnchor(Side side, engine::SceneObject* target, float relative, int32_t absolute) {
    AnchorOf(side) = {target, relative, absolute};
    // A disabled frame only stores the anchor; OnEnable adds it to the roster later.
    if (IsActiveAndEnabled()) {
        AnchoredFrames().Add(this);
    }
}

void Frame::SetAnchor(engine::SceneObject* target, int32_t left, int32_t bottom, int32_t right, int32_t top) {
    // Fraction 0 is the target's left or bottom edge and 1 its right or top, so with four zero
    // offsets the frame covers the target.
    SetAnchor(Side::Left, target, 0.0f, left);
    SetAnchor(Side::Bottom, target, 0.0f, bottom);
    SetAnchor(Side::Right, target, 1.0f, right);
    SetAnchor(Side::Top, target, 1.0f, top);
    UpdateAnchors();
}

void Frame::SetAnchor(engine::SceneObject* target) {
    for (const Side side : ALL_SIDES) {
        // Only the target changes; each side keeps its fraction and offset.
        SetAnchor(side, target, AnchorOf(side).relative, AnchorOf(side).absolute);
    }
    UpdateAnchors();
}

void Frame::ClearAnchors() {
    for (Anchor& anchor : anchors) {
        // The fractions and offsets stay, so a later SetAnchor with just a target brings the old
        // layout back.
        anchor.target = nullptr;
    }
    AnchoredFrames().Remove(this);
}

float Frame::AnchoredEdge(Side side, float unanchored) {
    const Anchor& anchor = AnchorOf(side);
    if (!IsAlive(anchor.target)) {
        // A side without a live target keeps its present edge, so a frame can be anchored on some
        // sides only.
        return unanchored;
    }
    const Frame* frame = anchor.target->GetComponent<Frame>();
    // The target's rectangle is brought into this frame's local space, where LocalRect and the
    // result are measured.
    const Mat4 toLocal = GetSceneObject()->WorldToLocal() * anchor.target->LocalToWorld();
    const Rect rect = TransformRect(frame ? frame->LocalRect() : Rect(), toLocal);
    // For a left side, a rectangle starting at 10 and 200 wide, with fraction 0.5 and offset -5,
    // gives 10 + 100 - 5 = 105.
    const Vec2 point = rect.Min() + rect.Size() * anchor.relative;
    return (side == Side::Left || side == Side::Right ? point.x : point.y) + static_cast<float>(anchor.absolute);
}

void Frame::UpdateAnchors() {
    // Less than this is rounding noise, and following it would rebuild the picture every frame.
    constexpr float TOLERANCE = 0.05f;
    if (!IsAnchored()) {
        return;
    }
    // All four edges are worked out from the same rectangle before Cover is called.
    const Rect rect = LocalRect();
    const Vec2 low(AnchoredEdge(Side::Left, rect.x), AnchoredEdge(Side::Bottom, rect.y));
    const Vec2 high(AnchoredEdge(Side::Right, rect.XMax()), AnchoredEdge(Side::Top, rect.YMax()));
    if (Distance(low, rect.Min()) > TOLERANCE || Distance(high, rect.Max()) > TOLERANCE) {
        Cover(Rect::FromMinMax(low, high));
    }
}

void Frame::UpdateAllAnchors() {
    for (Frame* frame : AnchoredFrames().All()) {
        frame->UpdateAnchors();
    }
}

void Frame::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    depth = properties.GetInt("depth");
    engine::SceneObject* target = context.GetNode(properties, "anchor");
    const std::vector<float> relative = properties.GetNumbers("anchorRelative");
    const std::vector<float> absolute = properties.GetNumbers("anchorAbsolute");
    // Without a target, or without exactly one number per side in both lists, the frame stays
    // unanchored.
    if (!target || relative.size() != anchors.size() || absolute.size() != anchors.size()) {
        return;
    }
    for (size_t i = 0; i < anchors.size(); ++i) {
        anchors[i] = {target, relative[i], RoundToInt(absolute[i])};
    }
}

void Frame::OnCloned(const engine::CloneMap& map) {
    for (Anchor& anchor : anchors) {
        // The copied anchors still name the original's targets, so each one is passed through the
        // map.
        map.Remap(anchor.target);
    }
}

void Frame::OnEnable() {
    if (IsAnchored()) {
        AnchoredFrames().Add(this);
    }
}

void Frame::OnDisable() {
    AnchoredFrames().Remove(this);
}

}  // namespace kelvos::widgets
