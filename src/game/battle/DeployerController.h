/*
 * Declares the switch between deployment modes: one Enter method for each kind of unit, all
 * relying on a single private exit routine, and a public way to leave every mode.
 */
#pragma once

namespace kelvos {

class AbstractDeployer;
class ChampionDeployer;
class CreatureDeployer;
class HeroDeployer;
class SpecialAttackDeployer;
class SpecialAttackTypeVO;
class SquadTroopDeployer;
class TroopDeployer;
class TroopTypeVO;

// Owns one deployer for each kind of unit, and sees to it that at most one listens to touches.
class DeployerController final : public Object {
public:
    DeployerController();

    void EnterTroopPlacementMode(TroopTypeVO* troopType);
    void EnterSpecialAttackPlacementMode(SpecialAttackTypeVO* specialAttackType);
    void EnterHeroDeployMode(TroopTypeVO* troopType);
    void EnterChampionDeployMode(TroopTypeVO* troopType);
    void EnterCreaturePlacementMode(TroopTypeVO* troopType, SpecialAttackTypeVO* specialAttackType);
    void EnterSquadTroopPlacementMode();
    void ExitAllDeployModes();

    // The members share the names of their types, hence the namespace in front of each type.
    Ref<kelvos::TroopDeployer> TroopDeployer;
    Ref<kelvos::SpecialAttackDeployer> SpecialAttackDeployer;
    Ref<kelvos::HeroDeployer> HeroDeployer;
    Ref<kelvos::ChampionDeployer> ChampionDeployer;
    Ref<kelvos::SquadTroopDeployer> SquadTroopDeployer;
    Ref<kelvos::CreatureDeployer> CreatureDeployer;

private:
    void ExitAllDeployModesExcept(const AbstractDeployer* keep);

    // Must stay below the six members above: it is filled from them, and members are built in the
    // order of declaration.
    std::vector<Ref<AbstractDeployer>> deployers;
};

}  // namespace kelvos
