#pragma once

#include "game/economy/shared/Verdict.h"
#include "game/staticdata/records/RecordEnums.h"

// What a squad shows other players of itself besides its name and description: its symbol, and the medals that it
// asks of who joins it; and who may change them. The squad screens offer only what these allow, and the local server
// refuses the rest.
namespace kelvos::Rules {

// A player's standing in his squad: none when he is in no squad.
enum class SquadRank { None = 0, Member = 1, Officer = 2, Owner = 3 };

// Whether a player of the rank may change his squad's description, symbol and enrolment: its owner alone, as the squad
// overview shows its edit button to him alone.
Verdict MayEditSquad(SquadRank rank);

// The common symbols, "SquadSymbols_01" to "SquadSymbols_16"; each side has one more of its own.
inline constexpr int32_t SQUAD_SYMBOLS = 16;
inline constexpr std::string_view SQUAD_SYMBOL_PREFIX = "SquadSymbols_";

// The suffix of the side's own symbol after the prefix: "MakerEmpire" for the Empire, "MakerRovuz" for any other.
std::string_view OwnSquadSymbolSuffix(FactionType side);

// Whether a squad of the side may bear the symbol: a common one or the side's own, or none at all, as a squad that is
// founded without a choice of symbol bears.
Verdict IsSquadSymbolAllowed(FactionType side, std::string_view symbol);

// Whether a squad may ask so many medals of who joins it: none, or from the content's least to its most, as the
// screen's first step up from none goes straight to the least.
Verdict IsMedalRequirementAllowed(int64_t medals, int64_t least, int64_t most);

}  // namespace kelvos::Rules
