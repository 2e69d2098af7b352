/*
 * Holds the game constants as globals and fills them from static data rows. One macro list drives
 * definition, filling and clearing, so a constant added to it takes part in all three. Initialize
 * reads the rows by name, unloads them and then derives three lists from constants that hold text.
 * It needs the static data controller with its rows loaded, and it logs a bad value and carries
 * on.
 */
#include "game/player/GameConstants.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/cells/ConstantCells.h"
#include "game/staticdata/records/world/SettingRecords.h"

namespace kelvos::GameConstants {

#define KELVOS_DEFINE_CONSTANT(Type, NAME) Type NAME{};
KELVOS_GAME_CONSTANTS(KELVOS_DEFINE_CONSTANT)
#undef KELVOS_DEFINE_CONSTANT

std::vector<int32_t> CrystalsPerRelocationStar;
std::vector<int32_t> StarsPerRelocation;
std::vector<int32_t> WAR_BUFF_BASE_HQ_TO_LEVEL_MAPPING;

namespace {

// The parser is chosen by type at compile time. A type without a branch of its own, such as a
// string, takes the text as it is and cannot fail.
template <class T>
std::optional<T> ParseConstant(const std::string& text) {
    if constexpr (std::is_same_v<T, int32_t>) {
        return ParseInt(text);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return ParseUInt(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return ParseFloat(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return ParseDouble(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else {
        return text;
    }
}

GameConstantsVO* FindConstantRow(std::string_view name) {
    return Service::StaticDataController->GetOptional<GameConstantsVO>(Text::ToLower(name));
}

template <class T>
void FillConstant(std::string_view name, T& constant) {
    const GameConstantsVO* row = FindConstantRow(name);
    // A missing row keeps the constant's present value without a message, while unreadable text is
    // logged and resets it to zero or empty.
    if (!row) {
        return;
    }
    const std::optional<T> value = ParseConstant<T>(row->Value());
    if (!value) {
        Service::Logger->ErrorFormat("GameConstants.{0} cannot be read from '{1}'", name, row->Value());
    }
    constant = value.value_or(T{});
}

void RejectRowsOfDerivedLists() {
    for (const char* name : {"CrystalsPerRelocationStar", "StarsPerRelocation", "WAR_BUFF_BASE_HQ_TO_LEVEL_MAPPING"}) {
        if (FindConstantRow(name)) {
            Service::Logger->ErrorFormat("GameConstants.{0} is derived and takes no row", name);
        }
    }
}

void InitRelocationCrystalsAndStarCost() {
    using Fault = CellReaders::RelocationPrices::Fault;
    CellReaders::RelocationPrices prices =
        CellReaders::ReadRelocationPrices(CRYSTALS_PER_RELOCATION_STAR, STARS_PER_RELOCATION);
    switch (prices.fault) {
        case Fault::NoCrystals:
            Service::Logger->Error("GameConstants.CRYSTALS_PER_RELOCATION_STAR is null or empty");
            // Returns before the assignments below, so both lists keep what they had; the other
            // faults still take over what the reader delivered.
            return;
        case Fault::UnequalLengths:
            Service::Logger->Error("RelocationCrystalsAndStarCost Invalid Lengths");
            break;
        case Fault::Unreadable:
            Service::Logger->Error("RelocationCrystalsAndStarCost Parse Error");
            break;
        case Fault::None:
            break;
    }
    CrystalsPerRelocationStar = std::move(prices.crystalsPerStar);
    StarsPerRelocation = std::move(prices.stars);
}

void InitWarBaseLevelMapping() {
    if (WAR_BUFF_BASE_HQ_LEVEL_MAP.empty()) {
        Service::Logger->Error("GameConstants.WAR_BUFF_BASE_HQ_LEVEL_MAP is null or empty");
        return;
    }
    WAR_BUFF_BASE_HQ_TO_LEVEL_MAPPING.clear();
    for (const std::string& piece : Text::Split(WAR_BUFF_BASE_HQ_LEVEL_MAP, ',')) {
        const std::optional<int32_t> level = ParseInt(piece);
        if (!level) {
            Service::Logger->ErrorFormat("GameConstants.WAR_BUFF_BASE_HQ_LEVEL_MAP has the bad level '{0}'", piece);
        }
        // A bad piece still takes its place, as 0, so later entries keep their index: "1,x,3"
        // gives 1, 0, 3.
        WAR_BUFF_BASE_HQ_TO_LEVEL_MAPPING.push_back(level.value_or(0));
    }
}

}  // namespace

void Initialize() {
#define KELVOS_FILL_CONSTANT(Type, NAME) FillConstant(#NAME, NAME);
    KELVOS_GAME_CONSTANTS(KELVOS_FILL_CONSTANT)
#undef KELVOS_FILL_CONSTANT
    RejectRowsOfDerivedLists();
    // Must follow the two steps above, which both look up rows; the constants hold their own
    // values by now.
    Service::StaticDataController->Unload<GameConstantsVO>();

    InitRelocationCrystalsAndStarCost();
    InitWarBaseLevelMapping();
}

// Without this, a later Initialize would keep old values for constants whose rows are no longer
// there.
void Clear() {
#define KELVOS_CLEAR_CONSTANT(Type, NAME) NAME = Type{};
    KELVOS_GAME_CONSTANTS(KELVOS_CLEAR_CONSTANT)
#undef KELVOS_CLEAR_CONSTANT
    CrystalsPerRelocationStar.clear();
    StarsPerRelocation.clear();
    WAR_BUFF_BASE_HQ_TO_LEVEL_MAPPING.clear();
}

}  // namespace kelvos::GameConstants
