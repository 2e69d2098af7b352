/*
 * Turns each sort method into an integer key or a text comparison and feeds the sign of the result
 * to a stable sort. Ownership, building requirement and planet are answered by ArmoryUtils, and
 * the other methods read the card or its equipment record. Sorting reorders the caller's vector of
 * pointers in place, after which the cards can be unwrapped into plain equipment records in the
 * same order.
 */
#include "game/economy/rules/ArmorySortUtils.h"

#include "game/economy/rules/ArmoryUtils.h"
#include "game/player/values/SortableEquipment.h"
#include "game/staticdata/records/units/EquipmentVO.h"

namespace kelvos::ArmorySortUtils {
namespace {

// A card's place under one method; lower comes first.
int32_t SortKeyOf(const SortableEquipment& card, EquipmentSortMethod method) {
    switch (method) {
        case EquipmentSortMethod::UnlockedEquipment:
            return ArmoryUtils::IsEquipmentOwned(card.Player, card.Equipment) ? 0 : 1;
        case EquipmentSortMethod::RequirementsMet:
            return ArmoryUtils::IsBuildingRequirementMet(card.Equipment) ? 0 : 1;
        case EquipmentSortMethod::CurrentPlanet:
            return ArmoryUtils::IsEquipmentOnValidPlanet(card.Player, card.Equipment) ? 0 : 1;
        case EquipmentSortMethod::CapacitySize:
            return card.Equipment->Size();
        case EquipmentSortMethod::Quality:
            // Negated so that higher quality comes first: 3 against 1 gives -3 - (-1) = -2, which
            // is negative.
            return -ToInt(card.Equipment->Quality());
        case EquipmentSortMethod::EmptyEquipment:
            return card.HasEquipment() ? 1 : 0;
        case EquipmentSortMethod::DecrementingIndex:
            return -card.IncrementingIndex;
        case EquipmentSortMethod::IncrementingEmptyIndex:
            return card.EmptyIndex;
        case EquipmentSortMethod::Alphabetical:
            break;
    }
    return 0;
}

int32_t CompareCards(const SortableEquipment& a, const SortableEquipment& b, EquipmentSortMethod method) {
    // Text has no integer key, so it is settled before SortKeyOf. Lower-casing both ids keeps
    // capitals from sorting ahead of small letters.
    if (method == EquipmentSortMethod::Alphabetical) {
        return Text::ToLower(a.Equipment->EquipmentID()).compare(Text::ToLower(b.Equipment->EquipmentID()));
    }
    return SortKeyOf(a, method) - SortKeyOf(b, method);
}

}  // namespace

int32_t SortWithList(SortableEquipment* a, SortableEquipment* b,
                     const std::vector<EquipmentSortMethod>& sortingPriority) {
    for (const EquipmentSortMethod method : sortingPriority) {
        if (const int32_t order = CompareCards(*a, *b, method); order != 0) {
            return order;
        }
    }
    return 0;
}

void SortWithPriorityList(std::vector<SortableEquipment*>& list, const std::vector<EquipmentSortMethod>& priorityList) {
    // Only a strictly negative result counts as "before", as the sort requires. Cards that tie
    // under every method keep their incoming order, so an empty priority list changes nothing.
    std::ranges::stable_sort(
        list, [&](SortableEquipment* a, SortableEquipment* b) { return SortWithList(a, b, priorityList) < 0; });
}

std::vector<EquipmentVO*> RemoveWrapper(const std::vector<SortableEquipment*>& list) {
    std::vector<EquipmentVO*> equipment;
    for (const SortableEquipment* card : list) {
        equipment.push_back(card->Equipment);
    }
    return equipment;
}

}  // namespace kelvos::ArmorySortUtils
