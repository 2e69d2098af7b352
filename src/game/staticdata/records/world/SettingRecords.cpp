/*
 * Reads the hours in which a notification may fire from a single column of key and number pairs.
 */
#include "game/staticdata/records/world/SettingRecords.h"

#include "game/core/Service.h"
#include "game/staticdata/records/StrIntPair.h"
#include "game/staticdata/records/ValueObjectController.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void NotificationTypeVO::ReadRow(const Row& row) {
    const std::string range = row.TryGetString("validTimeRange");
    for (const StrIntPair& hour : Service::ValueObjectController->GetStrIntPairs(Uid(), range)) {
        // Other keys are ignored, and a key that is absent keeps its default: a range with only
        // "latest" at 20 gives 10 to 20. If a key is repeated, the last one wins.
        if (hour.StrKey == "earliest") {
            SetEarliestValidTime(hour.IntVal);
        } else if (hour.StrKey == "latest") {
            SetLatestValidTime(hour.IntVal);
        }
    }
}

}  // namespace kelvos
