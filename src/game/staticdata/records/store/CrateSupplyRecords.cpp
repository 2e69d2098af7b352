/*
 * Parses the feature list of a crate supply and looks up scaled amounts by headquarters level.
 */
#include "game/staticdata/records/store/CrateSupplyRecords.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void CrateSupplyVO::ReadRow(const Row& row) {
    SetFeatureContexts(CellReaders::ParseEnums<FeatureContextType>(row.TryGetStringArray("feature")));
}

int32_t CrateSupplyScaleVO::GetHQScaling(int32_t hq) const {
    constexpr int32_t FIRST_LEVEL = 2;

    const std::array amounts = {HQ2(), HQ3(), HQ4(), HQ5(), HQ6(), HQ7(), HQ8(), HQ9(), HQ10(), HQ11()};
    // The lower bound is tested first, so the index is never negative: hq 5 reads amounts[3],
    // which is HQ5.
    return hq >= FIRST_LEVEL && hq - FIRST_LEVEL < CountOf(amounts) ? amounts[hq - FIRST_LEVEL] : HQ2();
}

}  // namespace kelvos
