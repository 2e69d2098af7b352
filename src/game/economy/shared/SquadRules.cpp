/*
 * Judges a squad's symbol, its medal requirement and who may edit it, from the arguments alone.
 */
#include "game/economy/shared/SquadRules.h"

namespace kelvos::Rules {

std::string_view OwnSquadSymbolSuffix(FactionType side) {
    return side == FactionType::Empire ? "MakerEmpire" : "MakerRovuz";
}

Verdict IsSquadSymbolAllowed(FactionType side, std::string_view symbol) {
    if (symbol.empty()) {
        return Yes();
    }
    if (!symbol.starts_with(SQUAD_SYMBOL_PREFIX)) {
        return No(Why::NotOffered, std::string(symbol));
    }
    const std::string_view suffix = symbol.substr(SQUAD_SYMBOL_PREFIX.size());
    // The other side's own symbol does not match here, and is refused below because its suffix is
    // not two digits.
    if (suffix == OwnSquadSymbolSuffix(side)) {
        return Yes();
    }
    // Two digits, as the screen writes them: "SquadSymbols_07".
    const bool digits = suffix.size() == 2 && std::isdigit(static_cast<unsigned char>(suffix[0])) &&
                        std::isdigit(static_cast<unsigned char>(suffix[1]));
    // "07" gives 0 * 10 + 7 = 7. Any suffix but two digits becomes 0, which the range below
    // refuses just as it does "00" and "17".
    const int32_t number = digits ? (suffix[0] - '0') * 10 + (suffix[1] - '0') : 0;
    return number >= 1 && number <= SQUAD_SYMBOLS ? Yes() : No(Why::NotOffered, std::string(symbol));
}

Verdict MayEditSquad(SquadRank rank) {
    return rank == SquadRank::Owner ? Yes() : No(Why::RankTooLow);
}

Verdict IsMedalRequirementAllowed(int64_t medals, int64_t least, int64_t most) {
    // With a least of 100 and a most of 900, 0 and 100 pass while 99 is refused.
    return medals == 0 || (medals >= least && medals <= most) ? Yes() : No(Why::NotOffered);
}

}  // namespace kelvos::Rules
