#pragma once

#include "runtime/widgets/lists/ChildLayout.h"

namespace kelvos::engine {
class LoadContext;
class PropertyBag;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// Packs children of uneven size into rows, by the bounds of their widgets.
//
// In a bundle: "Table" with `columns`, `padding` and `upward`.
class Table final : public ChildLayout {
public:
    void Reposition() override;
    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;

    // Zero for a single row.
    int32_t Columns = 0;
    // Kept free on each side of each child.
    Vec2 Padding;
    // Later rows go above earlier ones.
    bool Upward = false;
};

}  // namespace kelvos::widgets
