#pragma once

namespace kelvos::engine {
class BoxCollider;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Widget;

// The widgets and colliders of a tree, from the back to the front, placed on the screen.
// Drawing and touching both go by this list, so what is seen on top is what is hit.
struct DrawOrder {
    struct Item {
        engine::SceneObject* object = nullptr;
        // One of these two may be null.
        Widget* widget = nullptr;
        engine::BoxCollider* collider = nullptr;
        // What the object and those above it fade it by.
        float alpha = 1.0f;
        int32_t panelDepth = 0;
        int32_t widgetDepth = 0;
        // In pixels.
        std::optional<Rect> clip;
        Vec2 clipSoftness;
    };

    // Leaves out what is inactive or faded out. A widget with no panel above it takes its own
    // depth as its panel's.
    static DrawOrder Collect(engine::SceneObject* root, const Mat4& worldToPixels);

    // The top-most object whose collider is at that pixel, or null.
    engine::SceneObject* HitTest(Vec2 pixel) const;

    Mat4 worldToPixels;
    std::vector<Item> items;
};

}  // namespace kelvos::widgets
