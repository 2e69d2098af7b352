/*
 * Fills and animates the element that floats over a building. The constructor looks up the parts
 * by name, and the setters then write to those that the template has. SetProgress starts a
 * countdown that OnViewFrameTime carries on frame by frame, so the bar moves without further
 * calls. The icon is drawn by a projector that the tooltip owns and replaces only when its
 * configuration changes. DestroyTooltip ends both and must come last, since it gives the element
 * away.
 */
#include "game/ui/hud/overlays/BuildingTooltip.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/values/GeometryTag.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXFactory.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/views/camera/projectors/GeometryProjector.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

BuildingTooltip::BuildingTooltip(UXFactory* factory, UXElement* tooltipElement, const std::string& subElementPrefix,
                                 const std::string& parentName, BuildingTooltipKind kind)
    : TooltipElement(tooltipElement), Kind(kind) {
    constexpr Color URGENT_BUBBLE(0.737f, 0.074f, 0.074f);
    // The suffix joins the prefix first, and the parent's name is then appended, which picks out
    // this tooltip's own copy of each part.
    const auto part = [&](const char* suffix) {
        return UXUtils::FormatAppendedName(subElementPrefix + suffix, parentName);
    };

    // The title and level labels are required, and their setters use them unchecked. The optional
    // parts may be null, so each use of them is guarded.
    titleLabel = factory->GetElement<UXLabel>(part("LabelName"));
    levelLabel = factory->GetElement<UXLabel>(part("LabelLevel"));
    bubbleLabel = factory->GetOptionalElement<UXLabel>(part("Label"));
    bubbleSprite = factory->GetOptionalElement<UXSprite>(part("SpriteBkg"));
    timeLabel = factory->GetOptionalElement<UXLabel>(part("PbarLabelTime"));
    progressSlider = factory->GetOptionalElement<UXSlider>(part("Pbar"));
    iconSprite = factory->GetOptionalElement<UXSprite>(part("SpriteImage"));
    selectedGroup = factory->GetOptionalElement<UXElement>(part("Selected"));
    BubbleButton = factory->GetOptionalElement<UXButton>(part("Button"));

    // Only these two kinds are tinted; the others keep the colour that the sprite already has.
    if (bubbleSprite && (kind == BuildingTooltipKind::HQBubble || kind == BuildingTooltipKind::ShardUpgradeBubble)) {
        bubbleSprite->SetColor(URGENT_BUBBLE);
    }
}

void BuildingTooltip::SetTitle(const std::string& title) {
    titleLabel->SetText(title);
}

void BuildingTooltip::SetLevel(BuildingTypeVO*) {
    levelLabel->SetText("");
}

void BuildingTooltip::SetSelected(bool) {
    if (selectedGroup) {
        selectedGroup->SetVisible(false);
    }
}

void BuildingTooltip::SetBubbleText(const std::string& bubbleText) {
    if (!bubbleLabel) {
        return;
    }
    bubbleLabel->SetVisible(!bubbleText.empty());
    bubbleLabel->SetText(bubbleText);
    if (bubbleSprite) {
        const Vec4 border = bubbleSprite->Border();
        // The text is set first because its width is measured here. With borders of 12 on each
        // side and text 80 wide, the sprite becomes 104 wide.
        bubbleSprite->SetWidth(border.x + bubbleLabel->TextWidth() + border.z);
    }
}

void BuildingTooltip::SetIconAsset(IUpgradeableVO* iconAsset) {
    if (!iconSprite) {
        return;
    }
    iconSprite->SetVisible(iconAsset != nullptr);
    // Clearing the asset only hides the sprite. The projector and its configuration stay, so
    // showing an equivalent icon again needs no new projector.
    if (!iconAsset) {
        return;
    }
    ProjectorConfig* config = ProjectorUtils::GenerateGeometryConfig(iconAsset, iconSprite);
    // Sent before the comparison below, so the event goes out on every call with an asset, even
    // when the present projector is kept.
    Service::EventManager->SendEvent(EventId::ButtonCreated,
                                     New<GeometryTag>(iconAsset, config, Service::CurrentPlayer->ActiveArmory.Get()));
    // Both values are set before the comparison, so that it is made between finished
    // configurations.
    config->AnimPreference = AnimationPreference::AnimationPreferred;
    config->Sharpness = SHARPNESS_FACTOR;
    if (activeGeomentryConfig && activeGeomentryConfig->IsEquivalentTo(config)) {
        return;
    }
    DestroyIconGeometry();
    activeGeomentryConfig = config;
    iconGeometry = ProjectorUtils::GenerateProjector(config);
}

void BuildingTooltip::DestroyIconGeometry() {
    // The field is emptied before the projector is destroyed, so a second call finds nothing to
    // destroy.
    if (GeometryProjector* projector = std::exchange(iconGeometry, nullptr)) {
        projector->Destroy();
    }
    // If this stayed set, the next equivalent asset would count as already shown and get no
    // projector.
    activeGeomentryConfig = nullptr;
}

void BuildingTooltip::SetTime(int timeLeft) {
    if (!timeLabel) {
        return;
    }
    // Zero is still shown as a time; only a negative value hides the label.
    timeLabel->SetVisible(timeLeft >= 0);
    if (timeLeft >= 0) {
        timeLabel->SetText(GameUtils::GetTimeLabelFromSeconds(timeLeft));
    }
}

void BuildingTooltip::SetProgress(int timeLeft, int timeTotal) {
    if (!progressSlider) {
        return;
    }
    const bool running = timeLeft > 0 && timeTotal > 0;
    progressSlider->SetVisible(running);
    EnableViewTimeObserving(running);
    // A job that is not running clears both values, and a total of 0 is what keeps OnViewFrameTime
    // from dividing by it.
    lastTimeLeft = running ? static_cast<float>(timeLeft) : 0.0f;
    lastTimeTotal = running ? static_cast<float>(timeTotal) : 0.0f;
    if (running) {
        InternalSetProgress();
    }
}

void BuildingTooltip::InternalSetProgress() {
    // With 30 left of 120 the bar stands at (120 - 30) / 120 = 0.75. Callers make sure that the
    // total is above zero.
    progressSlider->SetValue((lastTimeTotal - lastTimeLeft) / lastTimeTotal);
}

void BuildingTooltip::OnViewFrameTime(float dt) {
    // Held at zero, so a long frame cannot push the bar past full. It then stays full until
    // SetProgress is called again.
    lastTimeLeft = std::max(0.0f, lastTimeLeft - dt);
    if (lastTimeLeft == 0) {
        EnableViewTimeObserving(false);
    }
    // The total is 0 when observing was switched on without a job, and also when there is no
    // slider, because SetProgress returns early then.
    if (lastTimeTotal > 0) {
        InternalSetProgress();
    }
}

void BuildingTooltip::EnableViewTimeObserving(bool enable) {
    if (enable) {
        Service::ViewTimeEngine->RegisterFrameTimeObserver(this);
    } else {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(this);
    }
}

void BuildingTooltip::DestroyTooltip() {
    // The element goes back to a pool, to serve another building next.
    if (BubbleButton) {
        BubbleButton->OnClicked = nullptr;
        BubbleButton->Tag = {};
    }
    // The projector and the frame calls belong to this tooltip, not to the element, so they end
    // before the element is handed over.
    DestroyIconGeometry();
    EnableViewTimeObserving(false);
    Service::UXController->MiscElementsManager->DestroyBuildingTooltip(this);
}

}  // namespace kelvos
