/*
 * Turns the current planet's lighting record into global shader colours. On either registered
 * event, OnEvent calls UpdateEnvironmentLighting, which settles planetVO and lightingUid and then
 * sends the record's six fixed colours through ApplyColor. GetCurrentLightingColor goes another
 * way: it reads the planet's record itself, so it can also give the grid colours, which are not
 * sent from here.
 */
#include "game/views/fx/lighting/DefaultLightingEffects.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/DefaultLightingVO.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos {

namespace {

// The grids take their colours by asking, not from the globals.
constexpr LightingColorType FIXED_GLOBAL_COLORS[] = {
    LightingColorType::BuildingColorDark, LightingColorType::BuildingColorLight, LightingColorType::UnitColor,
    LightingColorType::GroundColor,       LightingColorType::GroundColorLight,   LightingColorType::ShadowColor};

// The uid must name an existing record. All the colour strings are gathered on each call, though
// only one is converted.
Color ColorOfRecord(const std::string& lightingUid, LightingColorType type) {
    const auto* record = Service::StaticDataController->Get<DefaultLightingVO>(lightingUid);
    // In the order of LightingColorType.
    const std::array<std::string, LIGHTING_COLOR_COUNT> hexColors = {
        record->LightingColorDark(),   record->LightingColorLight(),        record->LightingColorMedian(),
        record->LightingColorShadow(), record->LightingColorGround(),       record->LightingColorGroundLight(),
        record->LightingColorGrid(),   record->LightingColorBuildingGrid(), record->LightingColorWallGrid()};
    const auto index = static_cast<size_t>(type);
    return FXUtils::ConvertHexStringToColorObject(index < hexColors.size() ? hexColors[index] : "");
}

}  // namespace

void DefaultLightingEffects::OnCreated() {
    AbstractLightingEffects::OnCreated();
    // Registered ahead of the default priority, so that observers there find the new colours when
    // they handle the same event.
    Service::EventManager->RegisterObserver(this, {EventId::BuildingViewReady, EventId::GameStateChanged},
                                            EventPriority::BeforeDefault);
}

// Changes the stored colours alone; the shaders keep theirs until RefreshShaderColors sends the
// stored ones.
void DefaultLightingEffects::SetDefaultColors() {
    colors.fill(DEFAULT_COLOR);
}

void DefaultLightingEffects::RefreshShaderColors() {
    for (LightingColorType type : FIXED_GLOBAL_COLORS) {
        ApplyColor(type, PLColor(type));
    }
}

void DefaultLightingEffects::ResetPlanetColors() {
    if (lightingUid.empty()) {
        SetDefaultColors();
    } else {
        ApplyLightingRecord();
    }
}

void DefaultLightingEffects::ApplyLightingRecord() {
    for (LightingColorType type : FIXED_GLOBAL_COLORS) {
        ApplyColor(type, ColorOfRecord(lightingUid, type));
    }
}

// Until an update has found a planet, the answer is the neutral default.
Color DefaultLightingEffects::GetCurrentLightingColor(LightingColorType type) {
    return planetVO ? ColorOfRecord(planetVO->PlanetaryLighting(), type) : DEFAULT_COLOR;
}

// Outside these three states, or without a map loader, the last planet and its colours stay in
// force. A loader without planet data makes planet1 stand in.
void DefaultLightingEffects::UpdateEnvironmentLighting(float /*dt*/) {
    const GameStateMachine* states = Service::GameStateMachine;
    if (!states->IsIn<BattleStartState>() && !states->IsIn<HomeState>() && !states->IsIn<NeighborVisitState>()) {
        return;
    }
    auto* loader = Service::WorldTransitioner->GetMapDataLoader();
    if (!loader) {
        return;
    }
    planetVO = loader->GetPlanetData();
    if (!planetVO) {
        planetVO = Service::StaticDataController->Get<PlanetVO>("planet1");
    }
    lightingUid = planetVO->PlanetaryLighting();
    // A planet that names no lighting record leaves the colours of the one before it in place.
    if (!lightingUid.empty()) {
        ApplyLightingRecord();
    }
}

EatResponse DefaultLightingEffects::OnEvent(EventId /*id*/, const Cookie& /*cookie*/) {
    UpdateEnvironmentLighting(0.0f);
    return EatResponse::NotEaten;
}

}  // namespace kelvos
