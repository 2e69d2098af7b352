/*
 * Completes a building record with the connectors its row names, once the plain columns are read,
 * and counts HQ, resource and storage buildings as lootable.
 */
#include "game/staticdata/records/buildings/BuildingTypeVO.h"

#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

void BuildingTypeVO::ReadRow(const Row& row) {
    SetConnectors(CellReaders::ReadOptional<BuildingConnectorTypeVO>(row, "connectors"));
}

bool BuildingTypeVO::IsLootable() const {
    return Type() == BuildingType::HQ || Type() == BuildingType::Resource || Type() == BuildingType::Storage;
}

}  // namespace kelvos
