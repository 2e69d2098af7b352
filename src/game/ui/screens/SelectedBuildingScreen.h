#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/screens/ElementScope.h"

namespace kelvos {

class BuildingTypeVO;
class SmartEntity;
class UXButton;
class UXSprite;

// A screen that belongs to one building of the base, and closes when that building's entity goes.
class SelectedBuildingScreen : public ClosableScreen {
public:
    SelectedBuildingScreen(const std::string& assetName, SmartEntity* selectedBuilding);

    void OnCreated() override;
    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    void OnScreenLoaded() override;
    void InitButtons() override;

    virtual void SetupPerksButton();
    // Subclasses derive their records from the building here. Runs before the layout loads.
    virtual void SetSelectedBuilding(SmartEntity* building);

    void SetupFragmentSprite(int quality);
    void OnPerksButtonClicked(UXButton* button);
    void UnregisterEvents();

    const ElementScope ui{this};
    Ref<SmartEntity> selectedBuilding;
    Ref<BuildingTypeVO> buildingInfo;
    Ref<UXSprite> fragmentSprite;
};

}  // namespace kelvos
