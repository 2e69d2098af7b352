/*
 * Drives a small badge made of a container and a label, with optional sprite, icon, gradient and
 * timer elements. Create finds the elements by names built from the jewel's name and returns null
 * if the container or the label is missing. Setting a value or a text also decides whether the
 * container shows. Animator parameters that cannot be set yet are retried on timers, which Cleanup
 * cancels.
 */
#include "game/ui/framework/controls/JewelControl.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/staticdata/FXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

// The container must not be null, as its root is searched for the animator here.
JewelControl::JewelControl(UXElement* container, UXLabel* label, bool useMaxJewelAmount, bool showCount)
    : container(container),
      label(label),
      useMaxJewelAmount(useMaxJewelAmount),
      showCount(showCount),
      jewelAnimator(container->Root()->GetComponent<engine::Animator>()) {}

JewelControl* JewelControl::Create(UXFactory* uxFactory, const std::string& jewelName,
                                   const std::string& parentNameSuffix, bool showCount, bool shouldHide) {
    const std::string containerName = "ContainerJewel" + jewelName;
    auto* container = uxFactory->GetOptionalElement<UXElement>(containerName);
    if (!container) {
        Service::Logger->Warn("No UI element found: " + containerName);
        return nullptr;
    }
    auto* label = uxFactory->GetOptionalElement<UXLabel>("LabelMessageCount" + jewelName);
    if (!label) {
        // Some layouts spell it with one s.
        label = uxFactory->GetOptionalElement<UXLabel>("LabelMesageCount" + jewelName);
    }
    if (!label) {
        return nullptr;
    }

    // Only the timer and the gradient use this suffix. For a jewel "A" with parent "B" they are
    // "LabelTimerB" and "SpriteJewelGradientB", while the sprite is still "SpriteJewelA".
    const std::string& suffix = parentNameSuffix.empty() ? jewelName : parentNameSuffix;
    auto* jewel = New<JewelControl>(container, label, jewelName == JEWEL_ID_CLANS, showCount);
    // These four may stay null; the setters for colour, gradient and icon check before use, and
    // callers of TimerLabel should do the same.
    jewel->jewelSprite = uxFactory->GetOptionalElement<UXSprite>("SpriteJewel" + jewelName);
    jewel->iconSprite = uxFactory->GetOptionalElement<UXTexture>("TextureJewel" + jewelName);
    jewel->jewelTimer = uxFactory->GetOptionalElement<UXLabel>("LabelTimer" + suffix);
    jewel->gradientSprite = uxFactory->GetOptionalElement<UXSprite>("SpriteJewelGradient" + suffix);
    if (shouldHide) {
        // A count of 0 hides the container until a value or text is set.
        jewel->SetValue(0);
    }
    return jewel;
}

JewelControl* JewelControl::CreateSticker(UXFactory* uxFactory, const std::string& name,
                                          const std::string& parentName) {
    return Create(uxFactory, name, parentName, true, false);
}

// Without showCount a count of 3 shows as "!". With the cap, which Create turns on only for the
// clans jewel, a count above the maximum shows as the maximum and a plus sign, while the maximum
// itself is still printed as a plain number.
void JewelControl::SetValue(int count) {
    container->SetVisible(count > 0);
    if (!showCount && count > 0) {
        label->SetText("!");
    } else if (useMaxJewelAmount && count > MAX_JEWEL_AMOUNT) {
        label->SetText(Concat(MAX_JEWEL_AMOUNT, "+"));
    } else {
        label->SetText(Concat(count));
    }
}

void JewelControl::SetText(const std::string& text) {
    // Bypasses the count rules, so neither the "!" nor the cap applies to a text.
    container->SetVisible(!text.empty());
    label->SetText(text);
}

void JewelControl::SetColor(const std::string& hexColor) {
    if (!jewelSprite) {
        Service::Logger->Warn("No base sprite to set color of");
        return;
    }
    jewelSprite->SetColor(FXUtils::ConvertHexStringToColorObject(hexColor));
}

void JewelControl::SetGradientColor(const std::string& hexColor) {
    if (!gradientSprite) {
        Service::Logger->Warn("No gradient sprite to set color of");
        return;
    }
    gradientSprite->SetColor(FXUtils::ConvertHexStringToColorObject(hexColor));
}

void JewelControl::SetIcon(const std::string& assetName) {
    if (!iconSprite) {
        Service::Logger->Warn("No icon sprite to set");
        return;
    }
    iconSprite->LoadTexture(assetName);
}

UXLabel* JewelControl::TimerLabel() const {
    return jewelTimer;
}

// While the animator is inactive the call is repeated every 0.1 seconds until it can be applied.
// Pending calls are not merged, so two values for one parameter each keep their own timer.
void JewelControl::SetAnimParamBool(const std::string& paramName, bool value) {
    constexpr float RETRY_SECONDS = 0.1f;
    if (!IsAlive(jewelAnimator)) {
        Service::Logger->Warn("No animator on jewel control to set parameter");
        return;
    }
    if (jewelAnimator->IsActiveAndEnabled()) {
        jewelAnimator->SetBool(paramName, value);
        return;
    }
    const auto retry = [this, paramName, value](uint32_t id, const Cookie&) {
        // This timer has fired, so its id goes first; the call below may then add a new one if the
        // animator is still inactive.
        RemoveFirst(activeViewTimers, id);
        SetAnimParamBool(paramName, value);
    };
    activeViewTimers.push_back(Service::ViewTimerManager->CreateViewTimer(RETRY_SECONDS, false, Bind(this, retry)));
}

void JewelControl::Cleanup() {
    // The exchange empties the member before the loop, so a second Cleanup finds nothing to kill.
    // Values still waiting for a retry are dropped.
    for (const uint32_t id : std::exchange(activeViewTimers, {})) {
        Service::ViewTimerManager->KillViewTimer(id);
    }
}

}  // namespace kelvos
