#pragma once

namespace kelvos {

class CurrentPlayer;
class EquipmentVO;

// One card of the armory screen, with the keys that it is sorted by.
class SortableEquipment final : public Object {
public:
    static constexpr int32_t EFFECTIVE_MIN_INT = -900000;

    Ref<CurrentPlayer> Player;
    Ref<EquipmentVO> Equipment;  // empty for an empty slot
    int32_t IncrementingIndex = 0;
    int32_t EmptyIndex = EFFECTIVE_MIN_INT;

    explicit SortableEquipment(EquipmentVO* equipment);
    SortableEquipment(CurrentPlayer* player, EquipmentVO* equipment);
    SortableEquipment(EquipmentVO* equipment, int32_t index);

    bool HasEquipment() const { return static_cast<bool>(Equipment); }
};

}  // namespace kelvos
