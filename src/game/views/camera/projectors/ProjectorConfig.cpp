/*
 * Compares and copies the settings that decide a projector's picture. Both methods go through one
 * shared field list, so a new picture setting belongs in that list, while the sprite and
 * attachments are handled beside it.
 */
#include "game/views/camera/projectors/ProjectorConfig.h"

namespace kelvos {

namespace {

// The fields that decide the picture, listed once for comparing and for copying.
template <class Config>
auto PictureFieldsOf(Config& config) {
    // std::tie holds references, so the same list compares const configs and assigns through a
    // mutable one.
    return std::tie(config.AssetName, config.CameraPosition, config.CameraInterest, config.SnapshotFrameDelay,
                    config.closeup, config.AnimPreference, config.AnimationName, config.AnimState, config.Metered,
                    config.MeterValue, config.Outline, config.OutlineOuter, config.OutlineInner, config.TrackerName,
                    config.Sharpness, config.RenderWidth, config.RenderHeight, config.buildingEquipmentShaderName,
                    config.Tint);
}

}  // namespace

bool ProjectorConfig::IsEquivalentTo(const ProjectorConfig* other) const {
    // Sprites match by identity; two sprites of equal size still differ.
    if (!other || FrameSprite.Get() != other->FrameSprite.Get() || PictureFieldsOf(*this) != PictureFieldsOf(*other)) {
        return false;
    }
    return AttachmentAssets.empty() || other->AttachmentAssets.empty() || AttachmentAssets == other->AttachmentAssets;
}

void ProjectorConfig::MakeEquivalentTo(const ProjectorConfig* other) {
    // The other config must not be null here, unlike in the comparison.
    PictureFieldsOf(*this) = PictureFieldsOf(*other);
    FrameSprite = other->FrameSprite;
    AttachmentAssets = other->AttachmentAssets;
}

}  // namespace kelvos
