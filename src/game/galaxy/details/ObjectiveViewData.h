#pragma once

namespace kelvos {

class GeometryProjector;
class ObjectiveProgress;
class UXButton;
class UXElement;
class UXLabel;
class UXSlider;
class UXSprite;

// One slot of an objectives panel: its objective and the elements that ObjectiveController draws it
// into. An element that the panel lacks is left empty.
class ObjectiveViewData final : public Object {
public:
    // Destroys both projections and lets go of everything.
    void Clear();

    Ref<ObjectiveProgress> Objective;
    Ref<UXLabel> TitleLabel;
    Ref<UXLabel> StatusLabel;
    Ref<UXLabel> ExpiredLabel;
    Ref<UXSprite> RadialProgress;
    Ref<UXSlider> ProgressSlider;
    Ref<UXButton> BtnSupplyCrate;
    Ref<UXSprite> SpriteCheckmark;
    Ref<UXSprite> SpritePreview;
    Ref<UXSprite> SpriteSupplyCrate;
    Ref<UXSprite> SpriteObjectiveIcon;
    Ref<UXElement> ObjectiveBgComplete;
    Ref<UXElement> ObjectiveBgActive;
    Ref<UXElement> ObjectiveBgCollected;
    Ref<UXElement> ObjectiveBgExpired;
    Ref<UXSprite> SpriteObjectiveExpired;
    Ref<GeometryProjector> GeoControlCrate;
    Ref<GeometryProjector> GeoControlIcon;
    Ref<UXElement> SpecailObjectiveFx;
    Ref<UXElement> ObjectiveContainer;
    Ref<UXElement> ObjectiveContainerLEI;
};

}  // namespace kelvos
