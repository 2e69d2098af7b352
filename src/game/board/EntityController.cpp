/*
 * Sets up the engine with its controllers and systems, then passes each tick of the two clocks on
 * to the matching group of systems.
 */
#include "game/board/EntityController.h"

#include "game/board/ChampionController.h"
#include "game/board/SystemPriority.h"
#include "game/board/systems/HealthRenderSystem.h"
#include "game/board/systems/UnitViewSystems.h"
#include "game/board/systems/UpgradeFlagRenderSystem.h"
#include "game/combat/systems/MovementSystem.h"
#include "game/combat/systems/TrackingSystem.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/contracts/Contract.h"
#include "game/player/GameConstants.h"
#include "game/views/world/EntityViewManager.h"
#include "game/views/world/life/KobitController.h"

namespace kelvos {

EntityController::EntityController() {
    // Published first, so that whatever is created below can already reach the engine through
    // Service.
    Service::EntityController = this;
    New<KobitController>();
    // The result is not kept here because the constructor stores the controller in Service itself.
    New<ChampionController>();
    View = New<EntityViewManager>();

    namespace Patterns = SystemSchedulingPatterns;
    AddSimSystem(New<TrackingSystem>(), SystemPriority::TRACKING, Patterns::TRACKING);
    AddSimSystem(New<MovementSystem>(), SystemPriority::MOVEMENT, Patterns::MOVEMENT);

    AddViewSystem(New<EntityRenderSystem>(), SystemPriority::ENTITY_RENDER, Patterns::EntityRender());
    AddViewSystem(New<TrackingRenderSystem>(), SystemPriority::TRACKING_RENDER, Patterns::TrackingRender());
    AddViewSystem(New<HealthRenderSystem>(), SystemPriority::HEALTH_RENDER, Patterns::HealthRender());
    // Read once, at construction; changing the flag later neither adds nor removes the system.
    if (GameConstants::UPGRADE_FLAG_ENABLED) {
        AddViewSystem(New<UpgradeFlagRenderSystem>(true), SystemPriority::UPGRADE_FLAG_RENDER,
                      Patterns::UpgradeFlagRender());
    }
    AddViewSystem(New<TransportSystem>(), SystemPriority::TRANSPORT_RENDER, Patterns::TRANSPORT_RENDER);
    AddViewSystem(New<KobitSystem>(), SystemPriority::KOBIT_RENDER, Patterns::KOBIT_RENDER);

    // Registered last, so that no tick arrives before the systems are in place.
    Service::SimTimeEngine->RegisterSimTimeObserver(this);
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void EntityController::OnSimTime(uint32_t dt) {
    UpdateSimSystems(dt);
}

// With a viewSpeed of 0.5 a frame of 0.04 reaches the view systems as 0.02, while OnSimTime passes
// its step on unscaled.
void EntityController::OnViewFrameTime(float dt) {
    UpdateViewSystems(viewSpeed * dt);
}

}  // namespace kelvos
