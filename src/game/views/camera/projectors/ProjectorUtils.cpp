/*
 * Turns game records into projector configs, and a config into a projector that loads its model
 * and renders. The config functions fill in camera, animation and shader settings;
 * GenerateProjector then builds the renderer chain from them and starts loading. Success runs
 * Render and PostRender through that chain, and failure destroys the projector. The choice of
 * links is made once, so settings that select a link must be final before GenerateProjector is
 * called.
 */
#include "game/views/camera/projectors/ProjectorUtils.h"

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/UnlockController.h"
#include "game/startup/assets/GameShaders.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/IProjectorRenderer.h"
#include "game/views/camera/projectors/ProjectorAssetProcessor.h"
#include "game/views/camera/projectors/ProjectorDecorators.h"
#include "game/views/camera/projectors/ProjectorRenderers.h"

namespace kelvos::ProjectorUtils {
namespace {

// Innermost first. A render runs from the outside in, so outlines are set on the projector's own materials.
IProjectorRenderer* BuildRendererChain(const ProjectorConfig* config, int32_t booth) {
    // Each New wraps the chain so far, so the link added last runs first. For a moving, metered
    // turret that gives rotation, animation, materials, turret angle, outline, meter and then the
    // camera.
    IProjectorRenderer* chain = nullptr;
    if (config->FrameSprite) {
        chain = New<SpriteProjectorRenderer>(config->FrameSprite, booth);
    } else {
        chain = New<SurfaceProjectorRenderer>(booth);
    }
    if (config->Metered) {
        chain = New<ProjectorMeterDecorator>(chain);
    }
    // This link is added even when Outline is off, since it then sets the widths to zero.
    chain = New<ProjectorOutlineDecorator>(chain);
    if (!config->TrackerName.empty()) {
        chain = New<ProjectorTurretDecorator>(chain);
    }
    // Exactly one of the two material links is used. A still picture takes the shader swap even
    // when an equipment shader is named.
    if (!config->buildingEquipmentShaderName.empty() && CanBeAnimated(config)) {
        chain = New<ProjectorEquipmentBuildingDecorator>(chain);
    } else {
        chain = New<ProjectorShaderSwapDecorator>(chain);
    }
    chain = New<ProjectorAnimationDecorator>(chain);
    // A still picture loses its camera after a few frames, so turning its model would not show.
    if (CanBeAnimated(config) && config->IconRotationSpeed > 0.0f) {
        chain = New<ProjectorRotationDecorator>(chain);
    }
    return chain;
}

void OnDefaultAssetSuccess(GeometryProjector* projector) {
    // The render callback may destroy the projector.
    IProjectorRenderer* renderer = projector->Renderer;
    ProjectorConfig* config = projector->Config;
    renderer->Render(config);
    // PostRender changes the picture widget that Render creates, so the order matters.
    renderer->PostRender(config);
}

void OnDefaultAssetFailure(GeometryProjector* projector) {
    // The pointer that GenerateProjector returned then stands for a destroyed projector.
    projector->Destroy();
}

const char* IconAnimationOf(BuildingType type) {
    // These names matter only to models with a clip player. The empty one for turrets and storage
    // makes the animation link play the clip named after AnimState.
    switch (type) {
        case BuildingType::Barracks:
            return "IdleClosed";
        case BuildingType::Armory:
            return "Idle";
        case BuildingType::Turret:
        case BuildingType::Storage:
            return "";
        default:
            return "Active";
    }
}

}  // namespace

GeometryProjector* GenerateProjector(ProjectorConfig* config) {
    auto* projector = New<GeometryProjector>(config);
    // The chain must be in place before loading starts, because the success callback renders
    // through it. The booth number comes from the projector, so that has to exist first.
    projector->Renderer = BuildRendererChain(config, projector->ProjectorIndex);
    projector->AssetProcessor->LoadAllAssets(&OnDefaultAssetSuccess, &OnDefaultAssetFailure);
    return projector;
}

ProjectorConfig* GenerateGeometryConfig(const IGeometryVO* vo, UXSprite* frameSprite, bool closeup) {
    auto* config = New<ProjectorConfig>();
    config->AssetName = vo->IconAssetName();
    // AnimPreference keeps its default of NoAnimation, so this speed has no effect until the
    // caller asks for animation.
    config->IconRotationSpeed = vo->IconRotationSpeed();
    config->closeup = closeup;
    config->CameraPosition = closeup ? vo->IconCloseupCameraPosition() : vo->IconCameraPosition();
    config->CameraInterest = closeup ? vo->IconCloseupLookatPosition() : vo->IconLookatPosition();
    config->FrameSprite = frameSprite;
    return config;
}

ProjectorConfig* GenerateGeometryConfig(const IGeometryVO* vo, ProjectorConfig::RenderDelegate renderCallback,
                                        float width, float height) {
    // The null sprite makes the chain end in the renderer that uses the callback.
    ProjectorConfig* config = GenerateGeometryConfig(vo, nullptr);
    config->RenderCallback = std::move(renderCallback);
    config->RenderWidth = width;
    config->RenderHeight = height;
    return config;
}

ProjectorConfig* GenerateBuildingConfig(const BuildingTypeVO* building, UXSprite* frameSprite) {
    // Long enough for a trap's animator to raise it out of the ground.
    constexpr int32_t TRAP_SNAPSHOT_FRAME_DELAY = 4;
    ProjectorConfig* config = GenerateGeometryConfig(building, frameSprite);
    config->AnimationName = IconAnimationOf(building->Type());
    if (building->Type() == BuildingType::ChampionPlatform) {
        // The icon's asset stays the main model, and the building's own asset is loaded as an
        // attachment to it.
        config->AttachmentAssets = {building->AssetName()};
    } else if (building->Type() == BuildingType::Starport) {
        config->Metered = true;
        // The icon shows a full meter.
        config->MeterValue = 1.0f;
    } else if (building->Type() == BuildingType::Turret && !building->TurretUid().empty()) {
        config->TrackerName = Service::StaticDataController->Get<TurretTypeVO>(building->TurretUid())->TrackerName();
    } else if (building->Type() == BuildingType::Trap) {
        // The countdown then ends on the fourth frame call instead of the second.
        config->SnapshotFrameDelay = TRAP_SNAPSHOT_FRAME_DELAY;
    }
    return config;
}

ProjectorConfig* GenerateEquipmentConfig(EquipmentVO* equipment, UXSprite* frameSprite, bool closeup) {
    ProjectorConfig* config = GenerateGeometryConfig(DetermineVOForEquipment(equipment), frameSprite, closeup);
    // The equipment must not be null here. The shader name takes effect only if the caller also
    // allows animation.
    config->buildingEquipmentShaderName = GetEquipmentBuildingShaderName(equipment);
    return config;
}

ProjectorConfig* GenerateEquipmentConfig(EquipmentVO* equipment, ProjectorConfig::RenderDelegate renderCallback,
                                         float width, float height) {
    ProjectorConfig* config =
        GenerateGeometryConfig(DetermineVOForEquipment(equipment), std::move(renderCallback), width, height);
    config->buildingEquipmentShaderName = GetEquipmentBuildingShaderName(equipment);
    return config;
}

IGeometryVO* DetermineVOForEquipment(EquipmentVO* equipment) {
    // Equipment that is not tied to a building is its own model, and null comes back as null.
    if (!equipment || equipment->BuildingID().empty()) {
        return equipment;
    }
    const BuildingUpgradeCatalog& catalog = *Service::BuildingUpgradeCatalog;
    const BuildingTypeVO* highest = catalog.GetMaxLevel(equipment->BuildingID());
    BuildingTypeVO* building = catalog.GetMinLevel(equipment->BuildingID());
    // Climbs from the lowest level and stops at the first one still locked. With levels 1 to 5 and
    // level 4 locked, level 3 is returned, even if 5 would count as unlocked. The lowest level is
    // returned without an unlock check, so a player who has none still sees a building.
    while (highest && building->Lvl() < highest->Lvl()) {
        BuildingTypeVO* next = catalog.GetNextLevel(building);
        // The call needs this argument, but its result is not used.
        BuildingTypeVO* requirement = nullptr;
        if (!next || !Service::UnlockController->IsUnlocked(next, UnlockController::UPGRADING, requirement)) {
            break;
        }
        building = next;
    }
    return building;
}

std::string GetEquipmentBuildingShaderName(const EquipmentVO* equipment) {
    // Only the first effect and its first buff decide the shader. An empty result sends the chain
    // to the ordinary shader swap.
    if (equipment->BuildingID().empty() || equipment->EffectUids().empty()) {
        return {};
    }
    StaticDataController& data = *Service::StaticDataController;
    const StringList& buffUids = data.Get<EquipmentEffectVO>(equipment->EffectUids().front())->BuffUids();
    if (buffUids.empty()) {
        return {};
    }
    // The variant without the prefix does not take the planet's light.
    const std::string& name = data.Get<BuffTypeVO>(buffUids.front())->ShaderName();
    constexpr const char* PREFIX = GameShaders::PLANETARY_EQUIPMENT_PREFIX;
    return name.starts_with(PREFIX) ? Text::Replace(name, PREFIX, "") : name;
}

bool CanBeAnimated(const ProjectorConfig* config) {
    // AnimationAlways holds on weak devices too, while AnimationPreferred gives a still picture
    // there. The chain's links and StartPicture both rely on this answer, so AnimPreference should
    // not change between building the chain and rendering.
    return config->AnimPreference == AnimationPreference::AnimationAlways ||
           (config->AnimPreference == AnimationPreference::AnimationPreferred && !HardwareProfile::IsLowEndDevice());
}

}  // namespace kelvos::ProjectorUtils
