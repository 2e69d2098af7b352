#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/ui/screens/building/BuildingInfoScreen.h"

namespace kelvos {

class SmartEntity;

// The starport: how much of the army's housing is taken, and by whom.
class StarportInfoScreen : public BuildingInfoScreen {
public:
    explicit StarportInfoScreen(SmartEntity* starportBuilding);

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

protected:
    static constexpr int STARPORT_SLIDER_HITPOINTS = 0;
    static constexpr int STARPORT_SLIDER_CAPACITY = 1;
    static constexpr int STARPORT_SLIDER_COUNT = 2;

    void InitLabels() override;
    void OnLoaded() override;
    void SetupTroopItemGrid();

private:
    void UpdateHousingSpace();
};

// The starport's housing compared with its next level.
class StarportUpgradeScreen final : public StarportInfoScreen {
public:
    explicit StarportUpgradeScreen(SmartEntity* selectedBuilding);

private:
    void OnLoaded() override;
};

// The fleet command: the starships that are ready, and the room they take.
class StarshipInfoScreen final : public BuildingInfoScreen {
public:
    explicit StarshipInfoScreen(SmartEntity* starshipBuilding);

    void OnDestroyElement() override;
    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    void RefreshView() override;

private:
    static constexpr int STARSHIP_SLIDER_HITPOINTS = 0;
    static constexpr int STARSHIP_SLIDER_CAPACITY = 1;
    static constexpr int STARSHIP_SLIDER_COUNT = 2;

    void InitLabels() override;
    void OnLoaded() override;
    void UpdateHousingSpace();
    void SetupTroopItemGrid();
};

}  // namespace kelvos
