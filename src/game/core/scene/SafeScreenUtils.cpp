/*
 * Works out a rectangle no wider than 16:9 and moves a widget's edges inwards to match.
 * GetSafeArea caches the rectangle, and the tuning functions drop that cache when they change the
 * offsets it is built from. Anchors are written only by PrepAssetForScreenSize, so tuning does not
 * by itself move a layout that was prepared earlier.
 */
#include "game/core/scene/SafeScreenUtils.h"

#include "game/core/scene/SceneUtils.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Frame.h"
#include "runtime/widgets/Widget.h"

namespace kelvos::SafeScreenUtils {
namespace {

constexpr float MAX_ASPECT_RATIO = 1.7777778f;
constexpr int32_t WIDE_OFFSET = 53;

std::optional<Rect> safeRect;
Rect forcedOffsets;
// While true, the sides are inset by WIDE_OFFSET and the top and bottom by nothing; the rectangle
// then only decides whether to inset at all.
bool useFixedAnchors = true;

std::string DescribeRect(Rect rect) {
    return Format("x:{0:F1} y:{1:F1} w:{2:F1} h:{3:F1}", rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

Rect GetSafeArea() {
    if (!safeRect) {
        const Vec2 screen = engine::Screen::Size();
        // A 2400 by 1080 screen is cut to a width of 1920, while 1024 by 768 keeps its full width.
        const float width = std::min(screen.x, screen.y * MAX_ASPECT_RATIO);
        safeRect = Rect(forcedOffsets.x, forcedOffsets.y, width + forcedOffsets.width, screen.y + forcedOffsets.height);
    }
    return *safeRect;
}

void PrepAssetForScreenSize(engine::EngineObject* asset) {
    const engine::SceneObject* object = SceneUtils::FindSceneObject(Cast<engine::SceneObject>(asset), "WidgetSafeArea");
    // FindSceneObject answers null for a null parent, so the one check below covers a missing
    // parent, object or component.
    auto* widget = object ? object->GetComponent<widgets::Widget>() : nullptr;
    if (!widget) {
        return;
    }
    const Rect area = GetSafeArea();
    const Vec2 screen = engine::Screen::Size();
    // An area that covers the whole screen needs no inset, so the widget keeps the anchors it was
    // built with.
    if (area.width >= screen.x && area.height >= screen.y && area.x <= 0.0f && area.y <= 0.0f) {
        return;
    }
    widget->SetAnchorOffset(widgets::Side::Left, useFixedAnchors ? WIDE_OFFSET : TruncateToInt(area.x));
    widget->SetAnchorOffset(widgets::Side::Top, useFixedAnchors ? 0 : TruncateToInt(area.y));
    // The far edges move inwards by negative offsets: a width of 1920 on a screen of 2400 gives
    // -480.
    widget->SetAnchorOffset(widgets::Side::Right,
                            useFixedAnchors ? -WIDE_OFFSET : TruncateToInt(area.width - screen.x));
    widget->SetAnchorOffset(widgets::Side::Bottom, useFixedAnchors ? 0 : TruncateToInt(area.height - screen.y));
}

std::string GetSafeRectString() {
    return DescribeRect(GetSafeArea());
}

std::string GetScreenDimensionsString() {
    return DescribeRect(Rect::FromMinMax({}, engine::Screen::Size()));
}

std::string ResetRect() {
    safeRect.reset();
    forcedOffsets = {};
    // Comes last because it fills the cache again, which must happen with the offsets already
    // cleared.
    return GetSafeRectString();
}

std::string SetOffset(std::string_view key, float newValue) {
    safeRect.reset();
    // Case does not matter. An unknown key changes no offset, and the returned text shows the
    // rectangle as it stands.
    const std::string side = Text::ToLower(key);
    if (side == "x") {
        forcedOffsets.x = newValue;
    } else if (side == "y") {
        forcedOffsets.y = newValue;
    } else if (side == "w") {
        forcedOffsets.width = newValue - engine::Screen::Size().x;
    } else if (side == "h") {
        forcedOffsets.height = newValue - engine::Screen::Size().y;
    }
    return GetSafeRectString();
}

bool ToggleUseFixedAnchors() {
    // Returns the new setting. The cached rectangle can stay, since GetSafeArea does not read this
    // flag.
    return useFixedAnchors = !useFixedAnchors;
}

}  // namespace kelvos::SafeScreenUtils
