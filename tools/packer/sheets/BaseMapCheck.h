#pragma once

#include "packer/sheets/SheetTable.h"

namespace kelvos::packer {

class Diagnostics;

// Reports what the client would stumble over in the JSON of a base: an unknown building, a repeated
// key, a building outside the buildable area or on top of another.
void CheckBaseMap(const std::string& json, const std::string& file,
                  const OrderedMap<std::string, TableRow>& buildingTypes, Diagnostics& diagnostics);

}  // namespace kelvos::packer
