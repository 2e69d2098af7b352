#pragma once

#include "game/core/time/TimeObservers.h"
#include "game/ui/hud/overlays/BuildingTooltipKind.h"

namespace kelvos {

class BuildingTypeVO;
class GeometryProjector;
class IUpgradeableVO;
class ProjectorConfig;
class UXButton;
class UXElement;
class UXFactory;
class UXLabel;
class UXSlider;
class UXSprite;

// What floats over a building: its name, a speech bubble, or the progress of its job. A setter whose
// element the tooltip's template lacks does nothing.
class BuildingTooltip final : public Object, public virtual IViewFrameTimeObserver {
public:
    BuildingTooltip(UXFactory* factory, UXElement* tooltipElement, const std::string& subElementPrefix,
                    const std::string& parentName, BuildingTooltipKind kind);

    void SetTitle(const std::string& title);
    // Tooltips show neither a level nor a selected look: these two only clear them.
    void SetLevel(BuildingTypeVO* building);
    void SetSelected(bool selected);
    void SetBubbleText(const std::string& bubbleText);
    void SetIconAsset(IUpgradeableVO* iconAsset);
    void SetTime(int timeLeft);
    // The bar keeps moving between calls.
    void SetProgress(int timeLeft, int timeTotal);
    void EnableViewTimeObserving(bool enable);
    void DestroyIconGeometry();
    // Hands the element back to its pool.
    void DestroyTooltip();
    void OnViewFrameTime(float dt) override;

    Ref<UXElement> TooltipElement;
    BuildingTooltipKind Kind;
    // The bubble, where a tooltip has one that can be tapped; null otherwise.
    Ref<UXButton> BubbleButton;

private:
    static constexpr float SHARPNESS_FACTOR = 4.0f;

    void InternalSetProgress();

    Ref<UXLabel> titleLabel;
    Ref<UXLabel> levelLabel;
    Ref<UXLabel> bubbleLabel;
    Ref<UXSprite> bubbleSprite;
    Ref<UXLabel> timeLabel;
    Ref<UXSlider> progressSlider;
    Ref<UXSprite> iconSprite;
    Ref<UXElement> selectedGroup;
    Ref<GeometryProjector> iconGeometry;
    Ref<ProjectorConfig> activeGeomentryConfig;
    float lastTimeLeft = 0;
    float lastTimeTotal = 0;
};

}  // namespace kelvos
