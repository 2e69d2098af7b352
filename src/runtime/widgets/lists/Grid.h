#pragma once

#include "runtime/widgets/lists/ChildLayout.h"

namespace kelvos::engine {
class CloneMap;
class LoadContext;
class PropertyBag;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// The direction in which lines run; CellSnap leaves children in the cell nearest to where they are.
KELVOS_ENUM(Arrangement, Horizontal, Vertical, CellSnap);

// Puts its children's origins on a raster of equal cells.
//
// In a bundle: "Grid" with `arrangement`, `cell` and `perLine`.
class Grid final : public ChildLayout {
public:
    void Reposition() override;

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnFrame(float dt) override;

    Arrangement Direction = Arrangement::Horizontal;
    float CellWidth = 100.0f;
    float CellHeight = 100.0f;
    // Zero for one unbroken line.
    int32_t MaxPerLine = 0;
    // Children glide to their cells instead of jumping.
    bool AnimateSmoothly = false;

private:
    struct Glide {
        Weak<engine::SceneObject> child;
        Vec3 target;
    };

    Vec2 CellOf(int32_t index) const;
    void Place(engine::SceneObject* child, Vec2 position);

    std::vector<Glide> glides;
};

}  // namespace kelvos::widgets
