/*
 * Fills a record's parameter map with URL-escaped values, keeping a missing value as nothing, and
 * empties it between records.
 */
#include "game/platform/analytics/BILog.h"

namespace kelvos {

void BILog::AddParam(const std::string& key, const std::optional<std::string>& value) {
    paramDict[key] = value ? std::optional(Text::UrlEscape(*value)) : std::nullopt;
}

void BILog::Reset() {
    paramDict.clear();
    UseSecondaryUrl = false;
}

}  // namespace kelvos
