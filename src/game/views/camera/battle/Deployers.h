#pragma once

#include "game/views/camera/battle/AbstractDeployer.h"

namespace kelvos {

class SpecialAttackTypeVO;
class TroopTypeVO;

// Places one hero; the mode must be entered again for the next.
class HeroDeployer final : public AbstractDeployer {
public:
    bool EnterMode(TroopTypeVO* troopType);
    void ExitMode() override;

    Ref<TroopTypeVO> CurrentTroopType;
    bool CanDeploy = true;

private:
    void Deploy() override;
};

class ChampionDeployer final : public AbstractDeployer {
public:
    bool EnterMode(TroopTypeVO* troopType);

private:
    void Deploy() override;

    Ref<TroopTypeVO> currentTroopType;
};

// Calls a starship strike on the tapped point.
class SpecialAttackDeployer final : public AbstractDeployer {
public:
    bool EnterPlacementMode(SpecialAttackTypeVO* specialAttackType);
    void ExitMode() override;

private:
    void Deploy() override;

    Ref<SpecialAttackTypeVO> currentSpecialAttackType;
};

// Has a carrier ship drop a creature on the tapped point.
class CreatureDeployer final : public AbstractDeployer {
public:
    bool EnterPlacementMode(TroopTypeVO* linkedUnit, SpecialAttackTypeVO* carrier);
    void ExitMode() override;

private:
    void Deploy() override;

    Ref<SpecialAttackTypeVO> currentSpecialAttackType;
    Ref<TroopTypeVO> currentLinkedUnit;
};

// Sends the squad's donated troops to the tapped point.
class SquadTroopDeployer final : public AbstractDeployer {
public:
    // False while they are already on their way.
    bool EnterPlacementMode();

private:
    void Deploy() override;
};

}  // namespace kelvos
