#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/core/time/TimeObservers.h"

namespace kelvos {

class GeometryProjector;
class IDeployableVO;
class UXCheckbox;
class UXElement;
class UXLabel;
class UXSprite;

enum class HeroAbilityState { Dormant, Prepared, InUse, CoolingDown };

// Drives one card of the deployment bar: dims it, and turns a deployed hero's card into the button
// and the countdown of the hero's ability.
class DeployableTroopControl final : public Object,
                                     public virtual IEventObserver,
                                     public virtual IViewFrameTimeObserver {
public:
    // The elements of a card. The squad's card has only the first three.
    struct Parts {
        UXCheckbox* checkbox = nullptr;
        UXLabel* countLabel = nullptr;
        UXSprite* dimmer = nullptr;
        UXElement* abilityGlow = nullptr;
        UXElement* abilityReadyFx = nullptr;
        UXElement* equipmentFx = nullptr;
        GeometryProjector* geometry = nullptr;
    };

    DeployableTroopControl(const Parts& parts, std::string uid, IDeployableVO* deployable, bool isHero,
                           bool isStarship);

    void Enable();
    // Also empties the count and stops the equipment effect.
    void Disable();
    void Disable(bool clearTroopCountLabel);
    void PrepareHeroAbility();
    void UseHeroAbility();
    void PutHeroAbilityOnCoolDown();
    void StopCoolDown();
    void StopObserving();
    bool IsEquipmentActiveOnDeployable() const;
    void PlayActiveEquipmentAnimation();
    void StopActiveEquipmentAnimation();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void OnViewFrameTime(float dt) override;

    bool Enabled = false;
    uint32_t HeroEntityID = 0;
    std::string AssociatedUid;
    bool IsHero;
    bool IsStarship;
    Ref<UXCheckbox> TroopCheckbox;
    Ref<UXLabel> TroopCountLabel;
    HeroAbilityState AbilityState = HeroAbilityState::Dormant;
    bool DisableDueToBuildingDestruction = false;
    Ref<IDeployableVO> Deployable;

private:
    void ObserveHeroAbility();

    Ref<UXSprite> cardDimmer;
    Ref<UXElement> glowElement;
    Ref<UXElement> abilityActivateFxSprite;
    Ref<UXElement> equipmentFx;
    Ref<GeometryProjector> geometry;
    float coolDownTime = 0;
    // The ability's duration and its cool-down together, in seconds.
    float totalCoolDownTime = 0;
};

}  // namespace kelvos
