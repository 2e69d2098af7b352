/*
 * Runs one card of the deployment bar through its states. For a hero whose ability is started by
 * hand, PrepareHeroAbility lights the card up, UseHeroAbility dims it and starts a countdown, and
 * the battle's events then move it to CoolingDown and back to Prepared until the hero is killed.
 * The state follows those calls and events, while frame time just drains the dimmer. Cards with an
 * equipment effect also look up whether the battle's equipment touches their unit, and observe two
 * more events if it does.
 */
#include "game/ui/hud/DeployableTroopControl.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/TroopComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/projectors/AnimState.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/IProjectorRenderer.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "runtime/engine/animation/ClipPlayer.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {
namespace {

constexpr std::initializer_list<EventId> HERO_CARD_EVENTS = {
    EventId::HeroDeployed, EventId::HeroKilled, EventId::TroopAbilityDeactivate, EventId::TroopAbilityCoolDownComplete};

// Shows a card's effect and plays its clip, or hides and stops it. The effect may be missing.
void RunCardEffect(UXElement* effect, bool run) {
    // The squad's card is built without effect elements, so callers may pass null here.
    if (!effect) {
        return;
    }
    effect->SetVisible(run);
    auto* clips = effect->Root()->GetComponent<engine::ClipPlayer>();
    if (clips && run) {
        clips->Play();
    } else if (clips) {
        clips->Stop();
    }
}

}  // namespace

DeployableTroopControl::DeployableTroopControl(const Parts& parts, std::string uid, IDeployableVO* deployable,
                                               bool isHero, bool isStarship)
    : AssociatedUid(std::move(uid)),
      IsHero(isHero),
      IsStarship(isStarship),
      TroopCheckbox(parts.checkbox),
      TroopCountLabel(parts.countLabel),
      Deployable(deployable),
      cardDimmer(parts.dimmer),
      glowElement(parts.abilityGlow),
      abilityActivateFxSprite(parts.abilityReadyFx),
      equipmentFx(parts.equipmentFx),
      geometry(parts.geometry) {
    RunCardEffect(abilityActivateFxSprite, false);
    Enable();
    // A card without the equipment effect, such as the squad's, stops here and registers no
    // observers.
    if (!equipmentFx) {
        return;
    }
    if (IsEquipmentActiveOnDeployable()) {
        Service::EventManager->RegisterObserver(this, EventId::WorldInTransitionComplete);
        Service::EventManager->RegisterObserver(this, EventId::ParleyxScreenDestroyed, EventPriority::AfterDefault);
    }
    if (IsHero) {
        ObserveHeroAbility();
    }
}

void DeployableTroopControl::ObserveHeroAbility() {
    const std::string abilityUid = Service::StaticDataController->Get<TroopTypeVO>(AssociatedUid)->Ability();
    if (abilityUid.empty()) {
        return;
    }
    const auto* ability = Service::StaticDataController->Get<TroopAbilityVO>(abilityUid);
    // An automatic ability needs no button. Its card gets no hero events, and totalCoolDownTime
    // stays 0, which OnViewFrameTime guards against when it divides.
    if (ability->Auto()) {
        return;
    }
    // The record's times are scaled from milliseconds: a duration of 10000 and a cool-down of
    // 30000 give one countdown of 40 seconds.
    totalCoolDownTime = static_cast<float>(ability->CoolDownTime() + ability->Duration()) * 0.001f;
    Service::EventManager->RegisterObserver(this, HERO_CARD_EVENTS);
}

void DeployableTroopControl::StopObserving() {
    if (IsHero) {
        AbilityState = HeroAbilityState::Dormant;
        StopCoolDown();
        Service::EventManager->UnregisterObserver(this, HERO_CARD_EVENTS);
    }
    Service::EventManager->UnregisterObserver(this,
                                              {EventId::WorldInTransitionComplete, EventId::ParleyxScreenDestroyed});
}

void DeployableTroopControl::Enable() {
    Enabled = true;
    cardDimmer->SetVisible(false);
    TroopCountLabel->SetTextColor(UXUtils::GetCostColor(TroopCountLabel, true, false));
}

void DeployableTroopControl::Disable() {
    Disable(true);
    if (IsEquipmentActiveOnDeployable()) {
        StopActiveEquipmentAnimation();
    }
}

void DeployableTroopControl::Disable(bool clearTroopCountLabel) {
    Enabled = false;
    cardDimmer->SetVisible(true);
    // A full cover is the starting point of the countdown; OnViewFrameTime shrinks it from here.
    cardDimmer->SetFillAmount(1);
    if (glowElement) {
        glowElement->SetVisible(false);
    }
    RunCardEffect(abilityActivateFxSprite, false);
    TroopCheckbox->Selected(false);
    TroopCountLabel->SetTextColor(UXUtils::GetCostColor(TroopCountLabel, false, false));
    if (clearTroopCountLabel) {
        TroopCountLabel->SetText("");
    }
    if (IsHero && AbilityState == HeroAbilityState::InUse) {
        StopCoolDown();
    }
}

void DeployableTroopControl::PrepareHeroAbility() {
    Enable();
    glowElement->SetVisible(true);
    RunCardEffect(abilityActivateFxSprite, true);
    // The pose is written to the projector's config first, because Render is handed that config to
    // draw the hero again.
    if (geometry && geometry->Config) {
        geometry->Config->AnimState = AnimState::AbilityPose;
        geometry->Renderer->Render(geometry->Config);
    }
    AbilityState = HeroAbilityState::Prepared;
}

void DeployableTroopControl::UseHeroAbility() {
    // Disable has to come before the countdown is set up. With the state at InUse it calls
    // StopCoolDown, which would clear the time and drop the frame observer again.
    Disable();
    AbilityState = HeroAbilityState::InUse;
    coolDownTime = totalCoolDownTime;
    Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
}

void DeployableTroopControl::PutHeroAbilityOnCoolDown() {
    // Just the state changes. The countdown keeps running, because its total already covers the
    // cool-down that follows the ability's duration.
    AbilityState = HeroAbilityState::CoolingDown;
}

void DeployableTroopControl::StopCoolDown() {
    coolDownTime = 0;
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
}

void DeployableTroopControl::OnViewFrameTime(float dt) {
    coolDownTime -= dt;
    // StopCoolDown sets the time to exactly 0, so the fill below ends at 0 and not slightly under
    // it. Before that the fill is the share still to wait: 10 of 40 seconds left gives 0.25.
    if (coolDownTime < 0) {
        StopCoolDown();
        RunCardEffect(abilityActivateFxSprite, true);
    }
    cardDimmer->SetFillAmount(totalCoolDownTime > 0 ? coolDownTime / totalCoolDownTime : 0.0f);
}

EatResponse DeployableTroopControl::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::WorldInTransitionComplete || id == EventId::ParleyxScreenDestroyed) {
        const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
        if (battle && battle->Canceled) {
            PlayActiveEquipmentAnimation();
        }
        return EatResponse::NotEaten;
    }

    const auto* hero = cookie.TryAs<SmartEntity>();
    // Hero events are not addressed to one card, so each card compares the troop's uid with its
    // own and ignores other heroes and cookies that hold no troop.
    if (!hero || !hero->TroopComp || hero->TroopComp->TroopType->Uid() != AssociatedUid) {
        return EatResponse::NotEaten;
    }
    if (id == EventId::HeroDeployed) {
        HeroEntityID = hero->ID;
    } else if (id == EventId::TroopAbilityDeactivate) {
        PutHeroAbilityOnCoolDown();
    } else if (id == EventId::TroopAbilityCoolDownComplete) {
        // The event decides when the ability is ready again. Stopping the countdown first covers
        // the case where the card's own clock still has time left.
        StopCoolDown();
        PrepareHeroAbility();
    } else if (id == EventId::HeroKilled) {
        Disable();
        // Once the observers are gone, a late cool-down event can no longer light up the card of a
        // dead hero.
        StopObserving();
    }
    return EatResponse::NotEaten;
}

bool DeployableTroopControl::IsEquipmentActiveOnDeployable() const {
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // The squad's card carries a fixed id that stands for no single unit, so it must not reach the
    // record lookups below.
    if (!battle || AssociatedUid == HUD::SQUAD_TROOPS_ID) {
        return false;
    }
    StaticDataController* data = Service::StaticDataController;
    const std::string unitId = IsStarship ? data->Get<SpecialAttackTypeVO>(AssociatedUid)->SpecialAttackID()
                                          : data->Get<TroopTypeVO>(AssociatedUid)->TroopID();
    // The player's side decides which list counts: the defender's in a PvE defence, the attacker's
    // in other battles.
    const auto& equipment =
        battle->Type == BattleType::PveDefend ? battle->DefenderEquipment : battle->AttackerEquipment;
    for (const std::string& equipmentUid : equipment) {
        for (const std::string& effectUid : data->Get<EquipmentVO>(equipmentUid)->EffectUids()) {
            const auto* effect = data->Get<EquipmentEffectVO>(effectUid);
            // One matching effect is enough. Starships are matched by special attack id and troops
            // by troop id, the same split as for unitId above.
            if (Contains(IsStarship ? effect->AffectedSpecialAttackIds() : effect->AffectedTroopIds(), unitId)) {
                return true;
            }
        }
    }
    return false;
}

void DeployableTroopControl::PlayActiveEquipmentAnimation() {
    RunCardEffect(equipmentFx, true);
}

void DeployableTroopControl::StopActiveEquipmentAnimation() {
    RunCardEffect(equipmentFx, false);
}

}  // namespace kelvos
