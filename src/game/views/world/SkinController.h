#pragma once

#include "game/board/TeamType.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class ActiveArmory;
class BattleEntry;
class GeometryTag;
class IDeployableVO;
class SkinTypeVO;
class SmartEntity;
class SpecialAttack;
class SpecialAttackTypeVO;
class TrapComponent;

// Applies equipped skins by rewriting the cookies of creation events before anything is loaded.
// Skins can override weapon values and speeds, so every battle and replay needs this service.
class SkinController final : public Object, public virtual IEventObserver {
public:
    SkinController();

    SkinTypeVO* GetApplicableSkin(IDeployableVO* deployable, const std::vector<std::string>& equipmentList) const;
    SkinTypeVO* GetApplicableSkin(IDeployableVO* deployable, const std::vector<std::string>& equipmentList,
                                  std::string& equipmentUid) const;
    // The armory's equipment if there is an armory, else that of the team in the battle.
    SkinTypeVO* GetApplicableSkin(IDeployableVO* deployable, ActiveArmory* armory, BattleEntry* battle,
                                  TeamType team) const;
    bool IsSkinnable(GeometryTag* tag) const;
    std::string GetUnitId(IDeployableVO* deployable) const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    SkinTypeVO* FindSkin(GeometryTag* tag, ActiveArmory* armory, BattleEntry* battle, TeamType team) const;
    void SkinProjector(GeometryTag* tag);
    void SkinTooltip(GeometryTag* tag);
    void SkinHologram(GeometryTag* tag);
    void SkinCardTexture(GeometryTag* tag);
    void SkinTroop(SmartEntity* troop);
    void SkinTrap(TrapComponent* trap);
    void SkinSpecialAttack(SpecialAttack* attack);
    template <class Getter, class Setter, class Value>
    void Overwrite(SpecialAttackTypeVO* record, Getter get, Setter set, const Value& value);
    void RestoreSpecialAttacks();

    // A starship's skin is written into its shared record. These undo that when the battle is left.
    std::vector<Delegate<void()>> recordRestorers;
};

}  // namespace kelvos
