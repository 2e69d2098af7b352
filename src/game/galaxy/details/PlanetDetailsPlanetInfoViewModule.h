#pragma once

#include "game/galaxy/details/AbstractPlanetDetailsViewModule.h"

namespace kelvos {

class PlanetDetailsScreen;
class PlanetLootTableScreen;
class UXButton;

// The planet's name and the button to its loot table, badged while the featured loot is new.
class PlanetDetailsPlanetInfoViewModule final : public AbstractPlanetDetailsViewModule {
public:
    explicit PlanetDetailsPlanetInfoViewModule(PlanetDetailsScreen* screen);

    void OnScreenLoaded();
    void RefreshScreenForPlanetChange();
    void OnClose();

private:
    std::string LootHashKey() const;
    bool ShouldBadgeForNewLoot() const;
    void SaveLastFeaturedLootHash();
    void OnPlanetInfoButtonClicked(UXButton* button);
    void OnScreenClosed();

    std::string currentFeaturedLootHash;
    Ref<PlanetLootTableScreen> lootScreen;
};

}  // namespace kelvos
