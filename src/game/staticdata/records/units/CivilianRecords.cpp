/*
 * Logs an error for a civilian whose rotation speed is zero, but keeps the record as it is.
 */
#include "game/staticdata/records/units/CivilianRecords.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void CivilianTypeVO::ReadRow(const Row&) {
    if (RotationSpeed() == 0) {
        Service::Logger->ErrorFormat("Missing rotation speed for civilianTypeVO {0}", Uid());
    }
}

}  // namespace kelvos
