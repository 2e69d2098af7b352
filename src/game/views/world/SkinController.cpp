/*
 * Replaces the looks, sounds and some weapon values of units with those of a skin granted by
 * equipment. Events bring in a tag, troop, trap or special attack; the handler picks the equipment
 * list, finds the first skin for that unit and writes it into the object. The list comes from an
 * armory if one is given, otherwise from the battle side of the unit's team. Troops and traps are
 * changed one by one, but special attacks are changed in their shared record, so the old values
 * are queued and put back on WorldReset.
 */
#include "game/views/world/SkinController.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/values/GeometryTag.h"
#include "game/player/values/TrapEventData.h"
#include "game/squads/records/Squad.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SkinnedShooterFacade.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

namespace {

// Null when there is no combat controller, which callers treat like having no battle.
BattleEntry* RunningBattle() {
    return Service::CombatController ? Service::CombatController->GetCurrentBattle() : nullptr;
}

}  // namespace

SkinController::SkinController() {
    Service::SkinController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::ButtonCreated, EventId::TooltipCreated, EventId::TroopCreated, EventId::HologramCreated,
               EventId::TextureCreated, EventId::TrapCreated, EventId::TrapViewAboutToBeRefreshed,
               EventId::SpecialAttackSpawned, EventId::WorldReset});
}

SkinTypeVO* SkinController::GetApplicableSkin(IDeployableVO* deployable,
                                              const std::vector<std::string>& equipmentList) const {
    // For callers that don't need to know which equipment granted the skin.
    std::string equipmentUid;
    return GetApplicableSkin(deployable, equipmentList, equipmentUid);
}

SkinTypeVO* SkinController::GetApplicableSkin(IDeployableVO* deployable, const std::vector<std::string>& equipmentList,
                                              std::string& equipmentUid) const {
    // Cleared first, so that it stays empty whenever null is returned.
    equipmentUid.clear();
    const std::string unitId = GetUnitId(deployable);
    if (unitId.empty()) {
        return nullptr;
    }
    for (const std::string& uid : equipmentList) {
        auto* equipment = Service::StaticDataController->GetOptional<EquipmentVO>(uid);
        // A uid without a record is skipped, and the rest of the list is still searched.
        if (!equipment) {
            continue;
        }
        for (const std::string& skinUid : equipment->Skins()) {
            auto* skin = Service::StaticDataController->Get<SkinTypeVO>(skinUid);
            // The order of the equipment decides: if the first and third item both have a skin for
            // the unit, the first one's skin is returned along with its uid.
            if (skin->UnitId() == unitId) {
                equipmentUid = uid;
                return skin;
            }
        }
    }
    return nullptr;
}

SkinTypeVO* SkinController::GetApplicableSkin(IDeployableVO* deployable, ActiveArmory* armory, BattleEntry* battle,
                                              TeamType team) const {
    // An armory settles the matter alone: if it holds no fitting skin, the battle's equipment is
    // not tried.
    if (armory) {
        return GetApplicableSkin(deployable, armory->Equipment);
    }
    if (battle && team == TeamType::Defender) {
        return GetApplicableSkin(deployable, battle->DefenderEquipment);
    }
    // A team other than attacker or defender gets no skin from a battle.
    return battle && team == TeamType::Attacker ? GetApplicableSkin(deployable, battle->AttackerEquipment) : nullptr;
}

bool SkinController::IsSkinnable(GeometryTag* tag) const {
    return tag && Cast<IDeployableVO>(tag->geometry);
}

// Troops and special attacks keep their ids in different records, so the type is found by casting.
// Levels of a unit can share a skin, as skins are matched on this id and not on the record's uid.
std::string SkinController::GetUnitId(IDeployableVO* deployable) const {
    if (auto* troop = Cast<TroopTypeVO>(deployable)) {
        return troop->TroopID();
    }
    auto* starship = Cast<SpecialAttackTypeVO>(deployable);
    return starship ? starship->SpecialAttackID() : "";
}

EatResponse SkinController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::ButtonCreated:
            SkinProjector(cookie.TryAs<GeometryTag>());
            break;
        case EventId::TooltipCreated:
            SkinTooltip(cookie.TryAs<GeometryTag>());
            break;
        case EventId::HologramCreated:
            SkinHologram(cookie.TryAs<GeometryTag>());
            break;
        case EventId::TextureCreated:
            SkinCardTexture(cookie.TryAs<GeometryTag>());
            break;
        case EventId::TroopCreated:
            SkinTroop(cookie.As<SmartEntity>());
            break;
        case EventId::TrapCreated:
        // A refresh goes through the same step as the creation, so the skin's add-ons are in place
        // for it too.
        case EventId::TrapViewAboutToBeRefreshed:
            SkinTrap(cookie.As<TrapComponent>());
            break;
        case EventId::SpecialAttackSpawned:
            SkinSpecialAttack(cookie.As<SpecialAttack>());
            break;
        case EventId::WorldReset:
            RestoreSpecialAttacks();
            break;
        default:
            break;
    }
    // The answer is the same for every event, whether or not a skin was applied.
    return EatResponse::NotEaten;
}

SkinTypeVO* SkinController::FindSkin(GeometryTag* tag, ActiveArmory* armory, BattleEntry* battle, TeamType team) const {
    // The check comes before the tag is read, so a null tag or one without a deployable gives no
    // skin.
    return IsSkinnable(tag) ? GetApplicableSkin(Cast<IDeployableVO>(tag->geometry), armory, battle, team) : nullptr;
}

void SkinController::SkinProjector(GeometryTag* tag) {
    // Checked here as well as in FindSkin, because the tag's armory and battle are read to make
    // that call.
    if (!IsSkinnable(tag)) {
        return;
    }
    // In a raid the units that the player deploys are the defenders.
    BattleEntry* running = RunningBattle();
    const bool defending =
        running && !running->MissionId.empty() && GameUtils::IsMissionRaidDefense(running->MissionId);
    // The team matters only if the tag carries no armory. It then picks between the two equipment
    // lists of the tag's own battle, not of the running one.
    if (SkinTypeVO* skin =
            FindSkin(tag, tag->armory, tag->battle, defending ? TeamType::Defender : TeamType::Attacker)) {
        // The projector keeps its frame sprite and close-up setting, and only the geometry it
        // shows is exchanged.
        tag->projector->MakeEquivalentTo(
            ProjectorUtils::GenerateGeometryConfig(skin, tag->projector->FrameSprite, tag->projector->closeup));
    }
}

void SkinController::SkinTooltip(GeometryTag* tag) {
    // The tag is tested first because its fields are read for the arguments, before FindSkin could
    // reject it.
    if (SkinTypeVO* skin = tag ? FindSkin(tag, tag->armory, tag->battle, TeamType::Attacker) : nullptr) {
        tag->tooltipText = LangUtils::GetSkinDisplayName(skin);
    }
}

void SkinController::SkinHologram(GeometryTag* tag) {
    SkinTypeVO* skin = FindSkin(tag, Service::CurrentPlayer->ActiveArmory, nullptr, TeamType::Undefined);
    // A skin is found only for a tag that passed IsSkinnable, so the tag can be written to without
    // a further test. Without a hologram of its own the skin leaves the asset name alone.
    if (skin && skin->MobilizationHologram()) {
        tag->assetName = skin->MobilizationHologram()->AssetName();
    }
}

void SkinController::SkinCardTexture(GeometryTag* tag) {
    // With no battle given, the player's armory is the only source and the undefined team is never
    // looked at.
    SkinTypeVO* skin = FindSkin(tag, Service::CurrentPlayer->ActiveArmory, nullptr, TeamType::Undefined);
    if (skin && skin->CardTexture()) {
        tag->assetName = skin->CardTexture()->AssetName();
    }
}

void SkinController::SkinTroop(SmartEntity* troop) {
    TroopComponent* unit = troop->TroopComp;
    const bool atHome = Service::GameStateMachine && Service::GameStateMachine->IsIn<HomeState>();
    // At home the player's own armory applies. Elsewhere, or if that armory is null, the running
    // battle and the troop's team decide.
    ActiveArmory* armory = atHome ? Service::CurrentPlayer->ActiveArmory.Get() : nullptr;
    SkinTypeVO* skin =
        GetApplicableSkin(unit->TroopType, armory, armory ? nullptr : RunningBattle(), troop->TeamComp->TeamType);
    if (!skin) {
        return;
    }
    unit->AssetName = skin->AssetName();
    unit->AudioVO = skin;
    ShooterComponent* shooter = troop->ShooterComp;
    // Not each troop has a shooter or a walker, so both are tested before use.
    if (shooter) {
        shooter->IsSkinned = true;
    }
    if (SkinOverrideTypeVO* weapon = skin->Override()) {
        // Current and original values are wrapped separately, so the override holds whichever of
        // the two is read. Each call wraps what it finds, so a troop should pass through here
        // once, or the wrappers pile up.
        unit->TroopShooterVO = New<SkinnedTroopShooterFacade>(unit->TroopShooterVO, weapon);
        unit->OriginalTroopShooterVO = New<SkinnedTroopShooterFacade>(unit->OriginalTroopShooterVO, weapon);
        if (shooter) {
            shooter->SetVOData(New<SkinnedShooterFacade>(shooter->ShooterVO, weapon));
            shooter->OriginalShooterVO = New<SkinnedShooterFacade>(shooter->OriginalShooterVO, weapon);
        }
    }
    if (troop->WalkerComp) {
        // The walker takes the skin itself as its data, even when the skin has no weapon override.
        troop->WalkerComp->SetVOData(skin);
    }
}

// The local player's armory decides, whoever owns the trap.
void SkinController::SkinTrap(TrapComponent* trap) {
    SpecialAttackTrapEventData* ship = trap->Type->ShipTED();
    // Only a trap that calls in a special attack can be skinned, as the skin is looked up for that
    // attack.
    if (!ship || ship->SpecialAttackName.empty()) {
        return;
    }
    auto* attack = Service::StaticDataController->Get<SpecialAttackTypeVO>(ship->SpecialAttackName);
    SkinTypeVO* skin = GetApplicableSkin(attack, Service::CurrentPlayer->ActiveArmory, nullptr, TeamType::Undefined);
    // A skin without add-ons leaves the trap's own in place.
    if (skin && !skin->AddOns().empty()) {
        trap->AddOns = skin->AddOns();
    }
}

// Sets one field of a shared record and queues a step that puts the former value back. The capture
// copies the value before the setter runs, and the Ref keeps the record alive until the step has
// run.
template <class Getter, class Setter, class Value>
void SkinController::Overwrite(SpecialAttackTypeVO* record, Getter get, Setter set, const Value& value) {
    const auto restore = [record = Ref(record), set, original = (record->*get)()] { (record.Get()->*set)(original); };
    recordRestorers.emplace_back(Bind(this, restore));
    (record->*set)(value);
}

// For the rest of this battle the record stays overwritten for both teams; replays rely on that.
void SkinController::SkinSpecialAttack(SpecialAttack* attack) {
    using Record = SpecialAttackTypeVO;
    const bool atHome = Service::GameStateMachine && Service::GameStateMachine->IsIn<HomeState>();
    Record* record = attack->VO;
    // At home no skin is looked up, so the shared record is left as it is.
    SkinTypeVO* skin = atHome ? nullptr : GetApplicableSkin(record, nullptr, RunningBattle(), attack->TeamType);
    if (!skin) {
        return;
    }
    // The special attack id is not among the fields overwritten, so the next spawn of the same
    // record still finds its skin. Each such spawn queues its own set of restorers.
    Overwrite(record, &Record::AssetName, &Record::SetAssetName, skin->AssetName());
    Overwrite(record, &Record::AudioCharge, &Record::SetAudioCharge, skin->AudioCharge());
    Overwrite(record, &Record::AudioAttack, &Record::SetAudioAttack, skin->AudioAttack());
    Overwrite(record, &Record::AudioPlacement, &Record::SetAudioPlacement, skin->AudioPlacement());
    Overwrite(record, &Record::AudioMovement, &Record::SetAudioMovement, skin->AudioMovement());
    Overwrite(record, &Record::AudioMovementAway, &Record::SetAudioMovementAway, skin->AudioMovementAway());
    Overwrite(record, &Record::AudioImpact, &Record::SetAudioImpact, skin->AudioImpact());
    // Shot count, delays and projectile change only if the skin brings a weapon override;
    // otherwise the record keeps its own.
    if (SkinOverrideTypeVO* weapon = skin->Override()) {
        Overwrite(record, &Record::ProjectileType, &Record::SetProjectileType, weapon->ProjectileType());
        Overwrite(record, &Record::ShotCount, &Record::SetShotCount, weapon->ShotCount());
        Overwrite(record, &Record::AnimationDelay, &Record::SetAnimationDelay, weapon->AnimationDelay());
        Overwrite(record, &Record::ShotDelay, &Record::SetShotDelay, weapon->ShotDelay());
        Overwrite(record, &Record::HitDelay, &Record::SetHitDelay, weapon->HitDelay());
        Overwrite(record, &Record::DestroyDelay, &Record::SetDestroyDelay, weapon->DestroyDelay());
    }
}

// Latest first, so that a value written twice ends as it was before the first time.
void SkinController::RestoreSpecialAttacks() {
    // If a shot count went from 3 to 5 and then to 8, the queue holds 3 and 5. Run from the back
    // it sets 5, then 3, while from the front it would end at 5. The queue is empty afterwards, so
    // a second WorldReset changes nothing.
    while (!recordRestorers.empty()) {
        recordRestorers.back()();
        recordRestorers.pop_back();
    }
}

}  // namespace kelvos
