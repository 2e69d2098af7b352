/*
 * Turns buff and effect rows into tables indexed by armour type and answers questions about them.
 * ReadRow builds the value table that WillAffect later reads, and splits the target and tag lists
 * into flags and sets. The faction getters choose between the Rovuz and Empire assets.
 */
#include "game/staticdata/records/units/BuffTypeVO.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void BuffTypeVO::ReadRow(const Row& row) {
    const int32_t value = row.TryGetInt("value");
    SetValues(CellReaders::ReadArmorTable(row, value, value));
    // A period of 0 is stored as -1, the mark for a single tick, so readers have one case to test.
    if (MillisecondsPerProc() == 0) {
        SetMillisecondsPerProc(-1);
    }

    const auto targets = CellReaders::ParseEnums<BuffApplyTo>(CommaListColumn("target"));
    SetApplyToSelf(Contains(targets, BuffApplyTo::Self));
    SetApplyToAllies(Contains(targets, BuffApplyTo::Allies));
    SetApplyToEnemies(Contains(targets, BuffApplyTo::Enemies));

    const auto readTags = [this](std::string_view column) {
        const StringList tags = CommaListColumn(column);
        return TagSet(tags.begin(), tags.end());
    };
    SetTags(readTags("tags"));
    SetCancelTags(readTags("cancelTags"));
    SetPreventTags(readTags("preventTags"));
}

bool BuffTypeVO::WillAffect(ArmorType armorType) const {
    // A buff that modifies nothing has no neutral value, so it counts as affecting every armour
    // type.
    if (Modify() == BuffModify::Nothing) {
        return true;
    }
    const int32_t value = Values().at(ToInt(armorType));
    switch (ApplyAs()) {
        // A relative change of 0 is the neutral one: 0 gives false, 5 and -5 give true.
        case BuffApplyAs::Relative:
        case BuffApplyAs::RelativePercent:
        case BuffApplyAs::RelativePercentOfMax:
            return value != 0;
        case BuffApplyAs::AbsolutePercent:
        case BuffApplyAs::AbsolutePercentOfMax:
            // Here 100 percent is neutral, so 100 gives false while 120 and 0 give true.
            return value != 100;
        default:
            return true;
    }
}

std::string BuffTypeVO::GetMuzzleAssetNameBasedOnFaction(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzMuzzleAssetName(), EmpireMuzzleAssetName());
}

std::string BuffTypeVO::GetImpactAssetNameBasedOnFaction(FactionType faction) const {
    return CellReaders::ByFaction(faction, RovuzImpactAssetName(), EmpireImpactAssetName());
}

void VFXProfileVO::ReadRow(const Row& row) {
    const std::string fallback = row.TryGetString("default");
    AssetTable assets;
    for (const ArmorType armorType : EnumValues<ArmorType>()) {
        const std::string_view column = CellReaders::ArmorColumn(armorType);
        // An armour type with no column name takes the default cell, as does one whose own column
        // has no value.
        assets[ToInt(armorType)] = column.empty() ? fallback : row.TryGetString(column, fallback);
    }
    SetValues(std::move(assets));
}

}  // namespace kelvos
