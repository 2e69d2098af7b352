#pragma once

namespace kelvos {
class Contract;
}  // namespace kelvos

// The description of the player's state from which the server can tell that the two have drifted apart.
// The text's layout and the hashes' constants are part of the protocol.
namespace kelvos::GameUtils {

// The buildings as their due contracts will leave them, then the contracts still running. `crystals` grows by
// what due clearings will yield. `additionalContract` is one that the command is about to start.
std::string CreateInfoStringForChecksum(Contract* additionalContract, bool instantContract,
                                        bool simulateTroopContractUpdate, int32_t& crystals);

// A 32-bit hash of the UTF-16 units, widened with its sign. It also breaks ties in the order of contracts.
int64_t StringHash(std::string_view text);
int64_t CalculateResourceChecksum(int32_t credits, int32_t materials, int32_t contraband, int32_t crystals);

}  // namespace kelvos::GameUtils
