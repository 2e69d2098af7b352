#pragma once

#include "game/server/AbstractRequest.h"

namespace kelvos {

class Contract;
class Serializer;

// A request that carries the player's currencies and a checksum of the base, so that the server can tell when
// the two have drifted apart. They are taken when the request is made: change the model first.
class PlayerIdChecksumRequest : public CurrentPlayerRequest {
public:
    int64_t CS = 0;
    std::string ChecksumInfoString;  // the state text behind the checksum

    void ToJson(Serializer& serializer) const override;
    // Writes the six members with which every such request begins.
    Serializer& GetStartedSerializer(Serializer& serializer) const;

    void RecalculateChecksum();
    // For crystals that the server granted while this request was waiting.
    void RecalculateChecksumAfterResourceChange(int32_t crystalDelta);
    // For currencies that an answer granted while this request was waiting.
    void RecalculateChecksumAfterResourceChange(int32_t creditsDelta, int32_t materialsDelta, int32_t contrabandDelta,
                                                int32_t crystalDelta);
    // The same for every such request that waits in the server queue: made before the grant, they would otherwise
    // tell the server the amounts of before, which it takes over after it has granted.
    static void AddToQueuedRequests(int32_t creditsDelta, int32_t materialsDelta, int32_t contrabandDelta,
                                    int32_t crystalDelta);

protected:
    void OnCreated() override;
    // True for a request whose constructor calls CalculateChecksum with arguments of its own.
    virtual bool CalculateChecksumManually() const { return false; }
    void CalculateChecksum(Contract* contractToStart, bool isInstant, bool simulateTroopContractUpdate);

private:
    void CombineChecksums();

    int32_t credits = 0;
    int32_t materials = 0;
    int32_t contraband = 0;
    int32_t crystals = 0;
    Ref<Contract> additionalContract;
    bool instantContract = false;
    int64_t infoChecksum = 0;
};

}  // namespace kelvos
