#pragma once

#include "runtime/widgets/Frame.h"
#include "runtime/widgets/Pivot.h"
#include "runtime/widgets/Quads.h"

namespace kelvos::engine {
class LoadContext;
class Material;
class PropertyBag;
class Texture;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// A rectangle of whole units around a pivot. Subclasses draw into it.
//
// A bare widget draws nothing, but has a size, can be measured and touched, and passes its alpha on
// to everything below it. A widget that draws keeps its alpha to itself.
//
// In a bundle: "Widget" with `size`, `pivot`, `color`, `resizesCollider`, `skipBounds` and `behind`.
class Widget : public Frame {
public:
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    Vec2 LocalSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    void SetWidth(int32_t value) { SetSize(value, height); }
    void SetHeight(int32_t value) { SetSize(width, value); }
    void SetSize(int32_t newWidth, int32_t newHeight);
    Pivot GetPivot() const { return pivot; }
    // The rectangle stays where it is; the object's origin moves.
    void SetPivot(Pivot value);
    Rect LocalRect() const override;
    Bounds WorldBounds() const;

    Color GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    float Alpha() const override { return color.a; }
    void SetAlpha(float value) override { color.a = value; }
    // Running, and not faded out by itself or by anything above it.
    bool IsVisible() const;

    // Makes the object's box collider, if it has one, cover the widget.
    void ResizeCollider();

    // What the camera needs to draw it.
    virtual bool IsBare() const { return true; }
    virtual engine::Texture* GetTexture() const { return nullptr; }
    // Null for the ordinary blended material.
    virtual engine::Material* CustomMaterial() const { return nullptr; }
    // Whether its origin is put on a whole pixel, to keep fine detail sharp.
    virtual bool SnapsToPixels() const { return false; }
    // Built again only after a change.
    const Quads& GetQuads(float pixelsPerUnit);
    uint32_t QuadsRevision() const { return quadsRevision; }

    void OnLoad(const engine::PropertyBag& properties, engine::LoadContext& context) override;
    void OnAnimate(std::string_view property, Vec4 value) override;

    // Multiplies the colour. It is a button's to set, so that the colour stays the game's.
    Color Tint = Color::White();
    bool AutoResizeCollider = false;
    bool SkipBounds = false;
    // Drawn before its elder siblings.
    bool Behind = false;

protected:
    void Cover(const Rect& rect) override;
    virtual void BuildQuads(Quads& /*target*/, float /*pixelsPerUnit*/) {}
    virtual bool AreQuadsStale() const { return false; }
    virtual void OnResized() {}
    void InvalidateQuads() { quadsValid = false; }

private:
    int32_t width = 100;
    int32_t height = 100;
    Pivot pivot = Pivot::Center;
    Color color = Color::White();
    Quads quads;
    bool quadsValid = false;
    float quadsPixelsPerUnit = 0.0f;
    uint32_t quadsRevision = 0;
};

}  // namespace kelvos::widgets
