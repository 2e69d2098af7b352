/*
 * Switches the player between the ways of deploying units. Each Enter method first ends the modes
 * of the other deployers and then starts its own, so a new mode begins only after the rest have
 * been told to stop. All of them go through ExitAllDeployModesExcept, which walks the list filled
 * in the constructor.
 */
#include "game/battle/DeployerController.h"

#include "game/core/Service.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/views/camera/battle/AbstractDeployer.h"
#include "game/views/camera/battle/Deployers.h"
#include "game/views/camera/battle/TroopDeployer.h"

namespace kelvos {

// A new deployer has to join the list as well as the members; otherwise its mode would survive a
// switch to another one.
DeployerController::DeployerController()
    : TroopDeployer(New<kelvos::TroopDeployer>()),
      SpecialAttackDeployer(New<kelvos::SpecialAttackDeployer>()),
      HeroDeployer(New<kelvos::HeroDeployer>()),
      ChampionDeployer(New<kelvos::ChampionDeployer>()),
      SquadTroopDeployer(New<kelvos::SquadTroopDeployer>()),
      CreatureDeployer(New<kelvos::CreatureDeployer>()),
      deployers{TroopDeployer,    SpecialAttackDeployer, HeroDeployer,
                ChampionDeployer, SquadTroopDeployer,    CreatureDeployer} {
    Service::DeployerController = this;
}

void DeployerController::EnterTroopPlacementMode(TroopTypeVO* troopType) {
    // The deployer being entered is spared, so picking another troop while placing troops runs no
    // ExitMode in between.
    ExitAllDeployModesExcept(TroopDeployer);
    TroopDeployer->EnterPlacementMode(troopType);
}

void DeployerController::EnterSpecialAttackPlacementMode(SpecialAttackTypeVO* specialAttackType) {
    ExitAllDeployModesExcept(SpecialAttackDeployer);
    SpecialAttackDeployer->EnterPlacementMode(specialAttackType);
}

void DeployerController::EnterHeroDeployMode(TroopTypeVO* troopType) {
    ExitAllDeployModesExcept(HeroDeployer);
    HeroDeployer->EnterMode(troopType);
}

void DeployerController::EnterChampionDeployMode(TroopTypeVO* troopType) {
    ExitAllDeployModesExcept(ChampionDeployer);
    ChampionDeployer->EnterMode(troopType);
}

void DeployerController::EnterCreaturePlacementMode(TroopTypeVO* troopType, SpecialAttackTypeVO* specialAttackType) {
    ExitAllDeployModesExcept(CreatureDeployer);
    CreatureDeployer->EnterPlacementMode(troopType, specialAttackType);
}

void DeployerController::EnterSquadTroopPlacementMode() {
    ExitAllDeployModesExcept(SquadTroopDeployer);
    SquadTroopDeployer->EnterPlacementMode();
}

void DeployerController::ExitAllDeployModes() {
    // No deployer equals null, so none is spared.
    ExitAllDeployModesExcept(nullptr);
}

void DeployerController::ExitAllDeployModesExcept(const AbstractDeployer* keep) {
    for (AbstractDeployer* deployer : deployers) {
        if (deployer != keep) {
            // This also reaches deployers that were never entered, so ExitMode must do no harm
            // when there is no mode to leave.
            deployer->ExitMode();
        }
    }
}

}  // namespace kelvos
