#pragma once

#include "game/staticdata/sheets/Cell.h"

namespace kelvos {

class Sheet;

// One row of a sheet together with the rows that later files patched it with. A read takes the
// newest cell of that column that converts, so a patch can change a cell but never empty it.
// No getter fails: a missing column or an empty cell gives the fallback.
class Row {
public:
    Row(std::string uid, const Sheet* sheet, size_t startIndex);

    const std::string& Uid() const { return uid; }

    void PatchColumns(const Row& patchRow);

    std::string TryGetString(std::string_view column, std::string_view fallback = {}) const;
    int32_t TryGetInt(std::string_view column, int32_t fallback = 0) const;
    uint32_t TryGetUint(std::string_view column, uint32_t fallback = 0) const;
    float TryGetFloat(std::string_view column, float fallback = 0.0f) const;
    bool TryGetBool(std::string_view column) const;
    // Only a string-array column gives a list.
    std::vector<std::string> TryGetStringArray(std::string_view column) const;

    // Numbers between commas in a text cell; one that does not parse becomes 0.
    std::vector<int32_t> TryGetIntArray(std::string_view column) const;
    std::vector<float> TryGetFloatArray(std::string_view column) const;
    // Exactly three numbers, or the fallback.
    Vec3 TryGetVector3(std::string_view column, Vec3 fallback = {}) const;
    // Points between blanks.
    std::vector<Vec3> TryGetVector3Array(std::string_view column) const;
    // A colour, padded to six digits: a spreadsheet drops leading zeros.
    std::string TryGetHexValueString(std::string_view column) const;

private:
    // The master sheet keeps its patch sheets alive, and itself owns this row.
    struct Layer {
        const Sheet* dataSheet;
        size_t startIndex;
    };

    template <class T>
    std::optional<T> Read(std::string_view column, std::optional<T> (Cell::*convert)() const) const;

    std::string uid;
    Layer own;
    std::vector<Layer> patchRows;  // Oldest first.
};

}  // namespace kelvos
