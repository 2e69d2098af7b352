#pragma once

#include "packer/Diagnostics.h"

namespace kelvos::packer {

struct CsvLine {
    Where where;
    std::vector<std::string> cells;
};

// Cells are trimmed unless they are quoted, so columns may be lined up with blanks. Empty lines and
// lines that begin with "#" are skipped. Throws a ContentError for a quote that is never closed.
std::vector<CsvLine> ParseCsv(std::string_view text, const std::string& file);

}  // namespace kelvos::packer
