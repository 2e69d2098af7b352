#pragma once

namespace kelvos::engine {
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class HUD;
class IntroCameraAnimation;
class MiscElementsManager;
class UXAnchor;
class UpgradeFlagManager;

// The user-interface service: it owns the anchors, the shared overlays and the
// HUD.
class UXController final : public Object {
public:
    static constexpr int WORLD_DEPTH = -1;
    // Above every screen.
    static constexpr int BUTTON_HIGHLIGHT_DEPTH = 9999;

    UXController();

    void HideAll();
    void RestoreVisibilityToAll();
    // The widget depth for an overlay over a place in the world: the farther, the
    // lower.
    static int ComputeDepth(const Vec3& worldPosition);

    // Null until the shared layouts have loaded.
    Ref<kelvos::HUD> HUD;
    // Only on a first launch.
    Ref<IntroCameraAnimation> Intro;
    Ref<kelvos::MiscElementsManager> MiscElementsManager;
    Ref<UXAnchor> PerformanceAnchor;
    // Null when upgrade flags are switched off.
    Ref<kelvos::UpgradeFlagManager> UpgradeFlagManager;
    Ref<UXAnchor> WorldAnchor;
    Ref<engine::SceneObject> WorldUIParent;

private:
    void OnManagerComplete();
    void OnSharedElementsLoaded();

    int waitingFor = 0;
};

}  // namespace kelvos
