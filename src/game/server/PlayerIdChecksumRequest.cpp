/*
 * Takes a snapshot of the player's currencies and of the base's state, and combines both into the
 * checksum that is sent with them. The hash of the state text is kept apart from the amounts, so a
 * grant that arrives while the request waits can be added without building the text again. A full
 * recalculation reads everything from the model anew.
 */
#include "game/server/PlayerIdChecksumRequest.h"

#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/rules/StateChecksum.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/ServerAPI.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void PlayerIdChecksumRequest::OnCreated() {
    CurrentPlayerRequest::OnCreated();
    // A request that returns true here must call CalculateChecksum itself, or its amounts and CS
    // go out as 0.
    if (!CalculateChecksumManually()) {
        CalculateChecksum(nullptr, false, true);
    }
}

void PlayerIdChecksumRequest::ToJson(Serializer& serializer) const {
    GetStartedSerializer(serializer);
}

Serializer& PlayerIdChecksumRequest::GetStartedSerializer(Serializer& serializer) const {
    PlayerIdRequest::ToJson(serializer);
    serializer.AddLong("cs", CS);
    serializer.AddInt("_credits", credits).AddInt("_materials", materials);
    return serializer.AddInt("_contraband", contraband).AddInt("_crystals", crystals);
}

void PlayerIdChecksumRequest::CalculateChecksum(Contract* contractToStart, bool isInstant,
                                                bool simulateTroopContractUpdate) {
    // Kept so that RecalculateChecksum can repeat the calculation for the same contract.
    additionalContract = contractToStart;
    instantContract = isInstant;

    const CurrentPlayer* player = Service::CurrentPlayer;
    credits = player->CurrentCreditsAmount();
    materials = player->CurrentMaterialsAmount();
    contraband = player->CurrentContrabandAmount();
    crystals = player->CurrentCrystalsAmount();

    ChecksumInfoString =
        GameUtils::CreateInfoStringForChecksum(contractToStart, isInstant, simulateTroopContractUpdate, crystals);
    infoChecksum = GameUtils::StringHash(ChecksumInfoString);
    CombineChecksums();
}

void PlayerIdChecksumRequest::RecalculateChecksum() {
    // Overwrites the four amounts from the current player, so deltas added earlier do not count
    // twice.
    CalculateChecksum(additionalContract, instantContract, true);
}

void PlayerIdChecksumRequest::RecalculateChecksumAfterResourceChange(int32_t crystalDelta) {
    RecalculateChecksumAfterResourceChange(0, 0, 0, crystalDelta);
}

void PlayerIdChecksumRequest::RecalculateChecksumAfterResourceChange(int32_t creditsDelta, int32_t materialsDelta,
                                                                     int32_t contrabandDelta, int32_t crystalDelta) {
    // With 500 credits and a delta of 100, the request now says 600 and CS is combined again;
    // infoChecksum and the text stay as they were.
    credits += creditsDelta;
    materials += materialsDelta;
    contraband += contrabandDelta;
    crystals += crystalDelta;
    CombineChecksums();
}

void PlayerIdChecksumRequest::AddToQueuedRequests(int32_t creditsDelta, int32_t materialsDelta, int32_t contrabandDelta,
                                                  int32_t crystalDelta) {
    if (creditsDelta == 0 && materialsDelta == 0 && contrabandDelta == 0 && crystalDelta == 0) {
        return;
    }
    for (const ICommand* queued : Service::ServerAPI->GetQueue()) {
        // Queued requests of other types carry no amounts of this kind and are passed over.
        if (auto* request = Cast<PlayerIdChecksumRequest>(queued->Request())) {
            request->RecalculateChecksumAfterResourceChange(creditsDelta, materialsDelta, contrabandDelta,
                                                            crystalDelta);
        }
    }
}

void PlayerIdChecksumRequest::CombineChecksums() {
    // Must follow every change to the amounts, or CS would contradict the ones written beside it.
    CS = infoChecksum ^ GameUtils::CalculateResourceChecksum(credits, materials, contraband, crystals);
}

}  // namespace kelvos
