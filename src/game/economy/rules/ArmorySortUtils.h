#pragma once

namespace kelvos {

class EquipmentVO;
class SortableEquipment;

KELVOS_ENUM(EquipmentSortMethod, UnlockedEquipment, RequirementsMet, CurrentPlanet, CapacitySize, Quality, Alphabetical,
            EmptyEquipment, DecrementingIndex, IncrementingEmptyIndex);

}  // namespace kelvos

// Orders equipment cards by a list of sort methods, of which the first that tells two apart decides.
namespace kelvos::ArmorySortUtils {

// Negative when `a` comes first.
int32_t SortWithList(SortableEquipment* a, SortableEquipment* b,
                     const std::vector<EquipmentSortMethod>& sortingPriority);
void SortWithPriorityList(std::vector<SortableEquipment*>& list, const std::vector<EquipmentSortMethod>& priorityList);
std::vector<EquipmentVO*> RemoveWrapper(const std::vector<SortableEquipment*>& list);

}  // namespace kelvos::ArmorySortUtils
