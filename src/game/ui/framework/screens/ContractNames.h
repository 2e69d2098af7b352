#pragma once

namespace kelvos {

class Contract;

// The display name of the troop, starship or equipment that a contract researches; empty for other contracts.
std::string ResearchedProductName(const Contract& contract);

}  // namespace kelvos
