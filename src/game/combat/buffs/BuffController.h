#pragma once

#include "game/board/TeamType.h"
#include "game/combat/buffs/BuffVisualPriority.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class BuffTypeVO;
class BuffVisuals;
class Bullet;
class EquipmentEffectVO;
class SmartEntity;
class SpecialAttack;
class WarBuffVO;

// Decides which buffs reach which entity: those of spawning, projectiles, abilities, squad wars and
// equipment. What a buff does is up to whoever owns the quantity that it modifies.
class BuffController final : public Object, public virtual IEventObserver {
public:
    BuffController();

    // The one gate through which a buff gets onto an entity.
    void TryAddBuffStack(SmartEntity* target, BuffTypeVO* type, ArmorType armor, BuffVisualPriority priority,
                         SmartEntity* originator);
    void RemoveBuffStack(SmartEntity* target, BuffTypeVO* type);
    void ApplyActiveBuffs(SmartEntity* target, BuffModify modify, int32_t& value, int32_t maxValue) const;

    void AddAttackerWarBuff(WarBuffVO* buff);
    void AddDefenderWarBuff(WarBuffVO* buff);
    void ClearWarBuffs();
    std::vector<WarBuffVO*> GetListOfWarBuffsBasedOnTeam(TeamType team) const;

    void AddAttackerEquipmentBuff(EquipmentEffectVO* effect);
    void AddDefenderEquipmentBuff(EquipmentEffectVO* effect);
    void ClearEquipmentBuffs();
    std::vector<EquipmentEffectVO*> GetEquipmentBuffsForTeam(TeamType team) const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    Ref<BuffVisuals> Visuals;

private:
    void ApplySpawnBuffs(SmartEntity* troop);
    void ApplyProjectileBuffs(const Bullet* bullet);
    void ApplyEntityWarBuffs(SmartEntity* entity);
    void ApplyWarBuff(SmartEntity* entity, WarBuffVO* warBuff);
    void ApplyEquipmentBuffs(SmartEntity* entity);
    void ApplyEquipmentBuffsToExistingBuildings();
    void ApplySpecialAttackBuffs(SpecialAttack* attack) const;
    void RemoveAllEquipmentBuffShader(int32_t delayMillis);

    std::vector<Ref<WarBuffVO>> attackerWarBuffs;
    std::vector<Ref<WarBuffVO>> defenderWarBuffs;
    std::vector<Ref<EquipmentEffectVO>> attackerEquipmentBuffs;
    std::vector<Ref<EquipmentEffectVO>> defenderEquipmentBuffs;
};

}  // namespace kelvos
