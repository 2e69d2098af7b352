/*
 * Feeds a record from its sheet row in two passes. The constructor notes the row before the
 * members of the derived record are initialised, and each column among them pulls its cell through
 * ReadColumn, which picks a ReadCell overload by type. FinishReading then runs ReadRow and lets go
 * of the row, after which a read yields only its fallback.
 */
#include "game/staticdata/records/StaticRecord.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/records/ValueObjectController.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

// The row is held by address and not copied, so it has to live until FinishReading is done.
RecordColumns::RecordColumns(const Row& row) : recordUid(row.Uid()), rowBeingRead(&row) {}

void RecordColumns::FinishReading() {
    if (rowBeingRead != nullptr) {
        // The row is still set here, so ReadRow can use the column helpers. The constructor could
        // not make this call, since it would not reach the derived record's override from there.
        ReadRow(*rowBeingRead);
        rowBeingRead = nullptr;
    }
}

std::string RecordColumns::HexColumn(std::string_view column) const {
    return rowBeingRead != nullptr ? rowBeingRead->TryGetHexValueString(column) : std::string();
}

std::string RecordColumns::FirstOfColumn(std::string_view column) const {
    const StringList entries = ReadColumn<StringList>(column);
    return entries.empty() ? std::string() : entries.front();
}

StringList RecordColumns::CommaListColumn(std::string_view column) const {
    const std::string text = ReadColumn<std::string>(column);
    return text.empty() ? StringList() : Text::Split(text, ',');
}

void RecordColumns::ReadCell(std::string_view column, std::string& value) const {
    value = rowBeingRead->TryGetString(column, value);
}

void RecordColumns::ReadCell(std::string_view column, int32_t& value) const {
    value = rowBeingRead->TryGetInt(column, value);
}

void RecordColumns::ReadCell(std::string_view column, uint32_t& value) const {
    value = rowBeingRead->TryGetUint(column, value);
}

void RecordColumns::ReadCell(std::string_view column, float& value) const {
    value = rowBeingRead->TryGetFloat(column, value);
}

void RecordColumns::ReadCell(std::string_view column, Vec3& value) const {
    value = rowBeingRead->TryGetVector3(column, value);
}

// The incoming value is dropped, so a fallback given to a flag or list column counts only in a
// record made without a row.
void RecordColumns::ReadCell(std::string_view column, bool& value) const {
    value = rowBeingRead->TryGetBool(column);
}

void RecordColumns::ReadCell(std::string_view column, StringList& value) const {
    value = rowBeingRead->TryGetStringArray(column);
}

void RecordColumns::ReadCell(std::string_view column, IntList& value) const {
    value = rowBeingRead->TryGetIntArray(column);
}

void RecordColumns::ReadCell(std::string_view column, std::vector<float>& value) const {
    value = rowBeingRead->TryGetFloatArray(column);
}

void RecordColumns::ReadCell(std::string_view column, std::vector<Vec3>& value) const {
    value = rowBeingRead->TryGetVector3Array(column);
}

void RecordColumns::ReadCell(std::string_view column, SoundList& value) const {
    // Copies the shared parsed list into the record. The controller must exist before a record
    // with sounds is read from a row.
    value = Service::ValueObjectController->GetStrIntPairs(Uid(), rowBeingRead->TryGetString(column));
}

// A cell of digits parses to any number at all, and this one indexes the armour tables.
void RecordColumns::ReadCell(std::string_view column, ArmorType& value) const {
    value = StringUtils::ParseEnum<ArmorType>(rowBeingRead->TryGetString(column));
    // A cell of 99 would index past the 24 entries of an ArmorTable, so it becomes Invalid, index
    // 0. Logging comes first so that the message shows the value as read.
    if (!IsMember(value)) {
        Service::Logger->ErrorFormat("Unknown armor type {0} in {1}", value, Uid());
        value = ArmorType::Invalid;
    }
}

}  // namespace kelvos
