#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

// Derives the capacities and the experience of the shown base's owner from the buildings on the board.
class PlayerValuesController final : public Object, public virtual IEventObserver {
public:
    PlayerValuesController();

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    void RecalculateAll();
    void RecalcuateTroopHousingCapacity();
    void RecalculateHeroHousingCapacity();
    void RecalculateChampionHousingCapacity();
    void RecalculateStarshipHousingCapacity();
    void RecalculateCurrencyCapacities();
    void RecalculateXP();
    void RecalculateMaxEquipmentCapacity();
};

}  // namespace kelvos
