#pragma once

#include "packer/sheets/SheetTable.h"

namespace kelvos::packer {

// The bytes of a sheet file with these sheets, in the format of docs/static-data.md.
std::string WriteSheetFile(std::span<const SheetTable> sheets);

// The same sheets for the local server: each a list of rows, with the cells as the texts that were written.
std::string WriteSheetsAsJson(std::span<const SheetTable> sheets);

}  // namespace kelvos::packer
