#pragma once

namespace kelvos::engine {
class EngineObject;
}  // namespace kelvos::engine

namespace kelvos {

// Keeps layouts inside a 16:9 area on wider screens.
namespace SafeScreenUtils {

// Computed once, and kept until ResetRect or SetOffset.
Rect GetSafeArea();
// Insets the asset's "WidgetSafeArea", if it is a layout that has one.
void PrepAssetForScreenSize(engine::EngineObject* asset);
std::string GetSafeRectString();
std::string GetScreenDimensionsString();

// For tuning by hand. The key is "x", "y", "w" or "h".
std::string ResetRect();
std::string SetOffset(std::string_view key, float newValue);
bool ToggleUseFixedAnchors();

}  // namespace SafeScreenUtils

}  // namespace kelvos
