#pragma once

namespace kelvos::engine {
class BoxCollider;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

class Widget;

// How a camera puts the world on the screen. The camera's turn is not followed: it looks along +z.
struct Lens {
    Vec3 eye;
    // The middle of the screen, in pixels.
    Vec2 center;
    // Orthographic: pixels per world unit.
    float pixelsPerUnit = 1.0f;
    // Perspective: pixels per world unit at a depth of one. Zero for an orthographic camera.
    float focalLength = 0.0f;
    // Where a perspective camera lays the flattened picture, in front of the eye.
    float pictureDepth = 1.0f;

    static Lens Orthographic(Vec3 eye, Vec2 screenSize);
    static Lens Perspective(Vec3 eye, Vec2 screenSize, float fieldOfView, float near, float far);

    bool IsPerspective() const { return focalLength > 0.0f; }
    // Whether a point lies far enough in front of a perspective eye to be seen.
    bool Sees(Vec3 worldPoint) const;
    // Local space to pixels. Through a perspective lens each object is taken as a flat picture at the
    // depth of its origin, which is exact for what faces the camera.
    Mat4 ToPixels(const Mat4& localToWorld) const;
    // Pixels back to the world: at the eye's depth when orthographic, else on the picture plane.
    Mat4 PixelsToWorld() const;
};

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
    // Leaves out, too, what lies behind a perspective eye.
    static DrawOrder Collect(engine::SceneObject* root, const Lens& lens);

    // The top-most object whose collider is at that pixel, or null.
    engine::SceneObject* HitTest(Vec2 pixel) const;

    Lens lens;
    std::vector<Item> items;
};

}  // namespace kelvos::widgets
