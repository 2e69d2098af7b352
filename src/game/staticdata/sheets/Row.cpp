/*
 * Reads typed values from a row and the patches laid over it. The getters go through Read, which
 * searches the layers from newest to oldest and ends at the row's own cell. Lists of numbers,
 * points and colours have no cell type of their own here, so they are read as text and parsed
 * afterwards.
 */
#include "game/staticdata/sheets/Row.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/sheets/Sheet.h"

namespace kelvos {

namespace {

// No text gives an empty list. A piece that fails to parse keeps its place as 0, so "7,x,9" gives
// 7, 0, 9 and later numbers do not shift.
template <class Number>
std::vector<Number> ParseNumberList(const std::optional<std::string>& text,
                                    std::optional<Number> (*parse)(std::string_view)) {
    std::vector<Number> numbers;
    if (text) {
        for (const std::string& piece : Text::Split(*text, ',')) {
            numbers.push_back(parse(piece).value_or(0));
        }
    }
    return numbers;
}

// Two or four numbers also give the fallback; nothing is cut off or filled in.
Vec3 PointOr(const std::vector<float>& numbers, Vec3 fallback) {
    return numbers.size() == 3 ? Vec3(numbers[0], numbers[1], numbers[2]) : fallback;
}

}  // namespace

Row::Row(std::string uid, const Sheet* sheet, size_t startIndex) : uid(std::move(uid)), own{sheet, startIndex} {}

void Row::PatchColumns(const Row& patchRow) {
    // Only the patch row's own layer is copied below, so any patches it carried would be lost. It
    // is refused instead, and this row stays unchanged.
    if (!patchRow.patchRows.empty()) {
        Service::Logger->ErrorFormat("Cannot patch with a row {0} that has patches", patchRow.uid);
        return;
    }
    // Copies the sheet pointer and index, not the row. The patch row itself may go away, but its
    // sheet must outlive this row.
    patchRows.push_back(patchRow.own);
}

// Takes the conversion as a pointer to a Cell member, so that one search serves all types. It
// yields nothing only when no layer has a cell that converts.
template <class T>
std::optional<T> Row::Read(std::string_view column, std::optional<T> (Cell::*convert)() const) const {
    for (auto patch = patchRows.rbegin(); patch != patchRows.rend(); ++patch) {
        // Tests whether a value is present, not whether it is true: a patch cell holding 0 or
        // false still overrides an older one. A patch cell that cannot be converted is passed
        // over.
        if (std::optional<T> value = (patch->dataSheet->GetCell(patch->startIndex, column).*convert)()) {
            return value;
        }
    }
    // The row's own cell is the last resort, after all patches.
    return (own.dataSheet->GetCell(own.startIndex, column).*convert)();
}

std::string Row::TryGetString(std::string_view column, std::string_view fallback) const {
    std::optional<std::string> text = Read(column, &Cell::ToString);
    return text ? std::move(*text) : std::string(fallback);
}

int32_t Row::TryGetInt(std::string_view column, int32_t fallback) const {
    return Read(column, &Cell::ToInt).value_or(fallback);
}

uint32_t Row::TryGetUint(std::string_view column, uint32_t fallback) const {
    return Read(column, &Cell::ToUint).value_or(fallback);
}

float Row::TryGetFloat(std::string_view column, float fallback) const {
    return Read(column, &Cell::ToFloat).value_or(fallback);
}

bool Row::TryGetBool(std::string_view column) const {
    return Read(column, &Cell::ToBool).value_or(false);
}

std::vector<std::string> Row::TryGetStringArray(std::string_view column) const {
    // The newest list replaces older ones whole; lists from different layers are not joined.
    return Read(column, &Cell::ToStringArray).value_or(std::vector<std::string>());
}

std::vector<int32_t> Row::TryGetIntArray(std::string_view column) const {
    // The search picks one layer's text before it is split, so a patch replaces the whole list
    // even if some of its numbers do not parse.
    return ParseNumberList(Read(column, &Cell::ToString), ParseInt);
}

std::vector<float> Row::TryGetFloatArray(std::string_view column) const {
    return ParseNumberList(Read(column, &Cell::ToString), ParseFloat);
}

Vec3 Row::TryGetVector3(std::string_view column, Vec3 fallback) const {
    // A missing column gives no numbers and so the fallback.
    return PointOr(TryGetFloatArray(column), fallback);
}

std::vector<Vec3> Row::TryGetVector3Array(std::string_view column) const {
    std::vector<Vec3> points;
    const std::string text = TryGetString(column);
    if (!text.empty()) {
        for (const std::string& piece : Text::Split(text, ' ')) {
            // A bad point becomes zero instead of being dropped, so the others keep their
            // positions: "1,2,3 4,5" gives (1,2,3) and (0,0,0). Two blanks in a row would matter
            // for the same reason if Split keeps empty pieces.
            points.push_back(PointOr(ParseNumberList(piece, ParseFloat), Vec3::Zero()));
        }
    }
    return points;
}

std::string Row::TryGetHexValueString(std::string_view column) const {
    constexpr size_t COLOR_DIGITS = 6;

    std::string text = TryGetString(column);
    // "ff" becomes "0000ff". Empty text stays empty, so a missing colour does not turn into black,
    // and text of six or more characters is returned as it is.
    if (!text.empty() && text.size() < COLOR_DIGITS) {
        text.insert(0, COLOR_DIGITS - text.size(), '0');
    }
    return text;
}

}  // namespace kelvos
