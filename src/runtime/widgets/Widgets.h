#pragma once

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos::widgets {

// Makes the widgets' components and assets known to the bundle loader. CreateUiRoot calls it.
void RegisterWidgetTypes();

inline constexpr int32_t UI_LAYER = 8;

// Builds "UX Root" > "UX Camera" > "UX Anchor" in the scene, and answers the root.
// Whatever hangs under the camera is drawn by it and gets its touches.
engine::SceneObject* CreateUiRoot();

}  // namespace kelvos::widgets
