/*
 * Keeps a readable copy of the galaxy constants and of five planets' positions, and carries edited
 * positions back into the planet records. The constructor looks the records up once; OnFrame then
 * refreshes the copies on each call, while OnValidate runs the other way, from the copies to the
 * records. An edited position has to reach OnValidate before the next OnFrame, which would
 * overwrite it with the record's value.
 */
#include "game/galaxy/GalaxyDataOverride.h"

#include "game/core/Service.h"
#include "game/galaxy/GalaxyViewController.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/world/PlanetVO.h"

namespace kelvos {

GalaxyDataOverride::GalaxyDataOverride() {
    for (const std::string& uid :
         {GameConstants::QUENARA_PLANET_UID, GameConstants::MIRIKTA_PLANET_UID, GameConstants::VESK_PLANET_UID,
          GameConstants::TUBRAK_PLANET_UID, GameConstants::YIRDUN_PLANET_UID}) {
        // UpdatePlanetValues uses the record without a check, so static data must already hold
        // these uids when this object is made.
        Planets.push_back({.record = Service::StaticDataController->Get<PlanetVO>(uid)});
    }
    UpdateGalaxyValues();
    UpdatePlanetValues();
}

void GalaxyDataOverride::OnFrame(float) {
    UpdateGalaxyValues();
    UpdatePlanetValues();
}

void GalaxyDataOverride::UpdateGalaxyValues() {
    // The map is replaced as a whole, so a value edited in it lasts until the next frame and
    // changes no constant.
    Constants = {
        {"GalaxyAutoRotateSpeed", GameConstants::GALAXY_AUTO_ROTATE_SPEED},
        {"GalaxyForegroundAngle", GameConstants::GALAXY_PLANET_FOREGROUND_THRESHOLD},
        {"GalaxyForegroundPlateauAngle", GameConstants::GALAXY_PLANET_FOREGROUND_PLATEAU_THRESHOLD},
        {"GalaxyPlanetForegroundUIAngle", GameConstants::GALAXY_PLANET_FOREGROUND_UI_THRESHOLD},
        {"GalaxyCameraHeightOffset", GameConstants::GALAXY_CAMERA_HEIGHT_OFFSET},
        {"GalaxyCameraDistanceOffset", GameConstants::GALAXY_CAMERA_DISTANCE_OFFSET},
        {"GalaxyEaseRotationTime", GameConstants::GALAXY_EASE_ROTATION_TIME},
        {"GalaxyEaseRotationTransitionTime", GameConstants::GALAXY_EASE_ROTATION_TRANSITION_TIME},
        {"GalaxyInitialGalaxyZoomDist", GameConstants::GALAXY_INITIAL_GALAXY_ZOOM_DIST},
        {"GalaxyInitialGalaxyZoomTime", GameConstants::GALAXY_INITIAL_GALAXY_ZOOM_TIME},
        {"GalaxyPlanetViewHeight", GameConstants::GALAXY_PLANET_VIEW_HEIGHT},
        {"GalaxyPlanetGalaxyZoomTime", GameConstants::GALAXY_PLANET_GALAXY_ZOOM_TIME},
        {"GalaxyPlanetSwipeMinMove", GameConstants::GALAXY_PLANET_SWIPE_MIN_MOVE},
        {"GalaxyPlanetSwipeMaxTime", GameConstants::GALAXY_PLANET_SWIPE_MAX_TIME},
        {"GalaxyPlanetSwipeTime", GameConstants::GALAXY_PLANET_SWIPE_TIME},
    };
}

void GalaxyDataOverride::UpdatePlanetValues() {
    for (PlanetPlace& place : Planets) {
        place.position = place.record->GetGalaxyPositionAsVec3();
    }
}

void GalaxyDataOverride::OnValidate() {
    for (const PlanetPlace& place : Planets) {
        place.record->SetGalaxyPositionFromVec3(place.position);
    }
    // Called after the loop, so that the new positions are already in the records.
    Service::GalaxyViewController->UpdateGalaxyConstants();
}

}  // namespace kelvos
