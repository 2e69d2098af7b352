#pragma once

#include "game/views/camera/projectors/AnimState.h"

namespace kelvos::engine {
class RenderTexture;
class SceneObject;
}  // namespace kelvos::engine

namespace kelvos {

class UXSprite;

// Whether a model in the interface moves. Preferred means: unless the device is a weak one.
KELVOS_ENUM(AnimationPreference, NoAnimation, AnimationPreferred, AnimationAlways);

// What a projector shows and how.
class ProjectorConfig final : public Object {
public:
    using RenderDelegate = Delegate<void(engine::RenderTexture* texture, ProjectorConfig* config)>;

    // Both leave out the spin, the callback, the scan lines and what the projector itself fills in.
    // A config without attachments matches any attachments.
    bool IsEquivalentTo(const ProjectorConfig* other) const;
    void MakeEquivalentTo(const ProjectorConfig* other);

    std::string AssetName;
    std::vector<std::string> AttachmentAssets;
    // Both relative to the model.
    Vec3 CameraPosition;
    Vec3 CameraInterest;
    bool closeup = false;
    int32_t SnapshotFrameDelay = 2;
    AnimationPreference AnimPreference = AnimationPreference::NoAnimation;
    std::string AnimationName;
    kelvos::AnimState AnimState{};
    bool Metered = false;
    float MeterValue = 0.0f;
    bool Outline = false;
    float OutlineOuter = 0.01f;
    float OutlineInner = 0.01f;
    Color Tint = Color::White();
    // The turret part to turn toward the viewer.
    std::string TrackerName;
    float IconRotationSpeed = 0.0f;  // Degrees per second.
    std::string buildingEquipmentShaderName;
    bool EnableCrateHoloShaderSwap = false;

    // The picture goes into this sprite or, without one, to the callback at the given size.
    Ref<UXSprite> FrameSprite;
    float Sharpness = 1.0f;  // Pixels per unit of that size.
    RenderDelegate RenderCallback;
    float RenderWidth = 0.0f;
    float RenderHeight = 0.0f;

    // Filled in by the projector.
    bool AssetReady = false;
    Ref<engine::SceneObject> MainAsset;
};

}  // namespace kelvos
