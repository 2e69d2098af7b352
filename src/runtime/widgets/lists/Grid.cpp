/*
 * Turns each child's index into a cell, shifts the raster so that its pivot lies on the object's
 * origin, and places the children there. Place either moves a child at once or queues a glide,
 * which OnFrame then works off. CellSnap skips the indices and rounds each child's own position
 * instead.
 */
#include "runtime/widgets/lists/Grid.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/CloneMap.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::widgets {

Vec2 Grid::CellOf(int32_t index) const {
    const float along = static_cast<float>(MaxPerLine > 0 ? index % MaxPerLine : index);
    const float line = static_cast<float>(MaxPerLine > 0 ? index / MaxPerLine : 0);
    return Direction == Arrangement::Vertical ? Vec2(line * CellWidth, -along * CellHeight)
                                              : Vec2(along * CellWidth, -line * CellHeight);
}

void Grid::Reposition() {
    // Targets from an earlier layout must not pull children away from the new one.
    glides.clear();
    const std::vector<engine::SceneObject*> children = SortedChildren();
    if (Direction == Arrangement::CellSnap) {
        const auto snap = [](float value, float cell) {
            // With a cell of 100, 130 goes to 100. A cell size of zero or less leaves that
            // coordinate alone and avoids a division by zero.
            return cell > 0.0f ? RoundHalfEven(value / cell) * cell : value;
        };
        for (engine::SceneObject* child : children) {
            const Vec3 position = child->LocalPosition();
            Place(child, {snap(position.x, CellWidth), snap(position.y, CellHeight)});
        }
        return;
    }

    Rect cells;
    for (int32_t i = 0; i < CountOf(children); ++i) {
        cells = Union(cells, Rect::FromMinMax(CellOf(i), CellOf(i)));
    }
    // The box spans the cells' origins, not their outer edges. Three across at 100 span 200, so a
    // pivot share of 0.5 puts them at -100, 0 and 100.
    const Vec2 origin = cells.Min() + cells.Size() * PivotShare(ContentPivot);
    for (int32_t i = 0; i < CountOf(children); ++i) {
        Place(children[static_cast<size_t>(i)], CellOf(i) - origin);
    }
}

void Grid::Place(engine::SceneObject* child, Vec2 position) {
    const Vec3 target(position, child->LocalPosition().z);
    if (AnimateSmoothly && IsActiveAndEnabled()) {
        glides.push_back({child, target});
    } else {
        child->SetLocalPosition(target);
    }
}

void Grid::OnFrame(float dt) {
    constexpr float GLIDE_RATE = 15.0f;
    constexpr float ARRIVED = 0.5f;
    if (glides.empty()) {
        return;
    }
    // The exponential makes the pace independent of the frame rate: a step of 1/60 second covers
    // about 22% of what is left.
    const float share = 1.0f - std::exp(-GLIDE_RATE * dt);
    std::erase_if(glides, [&](const Glide& glide) {
        // A child that is gone or has moved to another parent is no longer this grid's to place.
        if (!glide.child || glide.child->Parent() != GetSceneObject()) {
            return true;
        }
        const Vec3 next = Lerp(glide.child->LocalPosition(), glide.target, share);
        const bool arrived = Distance(next, glide.target) < ARRIVED;
        glide.child->SetLocalPosition(arrived ? glide.target : next);
        return arrived;
    });
}

void Grid::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    ChildLayout::OnLoad(properties, context);
    Direction = properties.GetEnum("arrangement", Direction);
    const Vec2 cell = properties.GetVec2("cell", {CellWidth, CellHeight});
    CellWidth = cell.x;
    CellHeight = cell.y;
    MaxPerLine = properties.GetInt("perLine");
}

void Grid::OnCloned(const engine::CloneMap& map) {
    ChildLayout::OnCloned(map);
    glides.clear();
}

}  // namespace kelvos::widgets
