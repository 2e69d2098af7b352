/*
 * Lays out a table's children in two passes over the same sorted list. The first measures each
 * child and widens its column and row to hold it; the second walks the cells in the same order and
 * moves each child into its own. Both find the cell from the child's index, so the order must not
 * change between them. The block as a whole is placed around the table's origin by its pivot.
 */
#include "runtime/widgets/lists/Table.h"

#include "runtime/engine/assets/LoadContext.h"
#include "runtime/engine/assets/PropertyBag.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Measuring.h"
#include "runtime/widgets/Pivot.h"

namespace kelvos::widgets {

void Table::Reposition() {
    const std::vector<engine::SceneObject*> children = SortedChildren();
    if (children.empty()) {
        return;
    }
    // Zero or less puts all children in one row. The row count below rounds up: 5 children in 2
    // columns give (5 + 1) / 2 = 3 rows.
    const size_t columns = Columns > 0 ? static_cast<size_t>(Columns) : children.size();

    // Each child's bounds about its own origin, and from those the sizes of the columns and rows.
    std::vector<Rect> boxes;
    std::vector<float> widths(columns);
    std::vector<float> heights((children.size() + columns - 1) / columns);
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 origin(children[i]->LocalPosition());
        // A child without bounds counts as an empty box at its own origin, so it still takes a
        // cell of twice the padding.
        const Rect box = MeasureIn(children[i], GetSceneObject()).value_or(Rect::FromMinMax(origin, origin));
        boxes.push_back(Rect::FromMinMax(box.Min() - origin, box.Max() - origin));
        widths[i % columns] = std::max(widths[i % columns], box.width + 2.0f * Padding.x);
        heights[i / columns] = std::max(heights[i / columns], box.height + 2.0f * Padding.y);
    }

    const Vec2 total(std::accumulate(widths.begin(), widths.end(), 0.0f),
                     std::accumulate(heights.begin(), heights.end(), 0.0f));
    const Vec2 share = PivotShare(ContentPivot);
    const Vec2 low = -total * share;
    Vec2 used;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i > 0 && i % columns == 0) {
            // The row just finished is the one before this child's, hence the minus one.
            used = {0.0f, used.y + heights[i / columns - 1]};
        }
        const Vec2 cellSize(widths[i % columns], heights[i / columns]);
        // Y grows upward, so rows that run down are measured from the top: with a total height of
        // 100, a first row of 30 begins at 70 above the low edge.
        const Vec2 cell = low + Vec2(used.x, Upward ? used.y : total.y - used.y - cellSize.y);
        // A child smaller than its cell sits toward the table's pivot.
        const Vec2 slack = cellSize - Padding * 2.0f - boxes[i].Size();
        // The position is that of the child's origin and not of its corner, so the box's low
        // corner is taken off: a box from -10 to 10 has its origin 10 inside.
        const Vec2 place = cell + Padding + slack * share - boxes[i].Min();
        children[i]->SetLocalPosition({std::round(place.x), std::round(place.y), children[i]->LocalPosition().z});
        used.x += cellSize.x;
    }
}

void Table::OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) {
    ChildLayout::OnLoad(properties, context);
    Columns = properties.GetInt("columns");
    Padding = properties.GetVec2("padding");
    Upward = properties.GetBool("upward");
}

}  // namespace kelvos::widgets
