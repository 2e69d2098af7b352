#include "game/server/PlayerIdChecksumRequest.h"

#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/rules/StateChecksum.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/json/Serializer.h"

namespace kelvos {

void PlayerIdChecksumRequest::OnCreated() {
    CurrentPlayerRequest::OnCreated();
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
    CalculateChecksum(additionalContract, instantContract, true);
}

void PlayerIdChecksumRequest::RecalculateChecksumAfterResourceChange(int32_t crystalDelta) {
    crystals += crystalDelta;
    CombineChecksums();
}

void PlayerIdChecksumRequest::CombineChecksums() {
    CS = infoChecksum ^ GameUtils::CalculateResourceChecksum(credits, materials, contraband, crystals);
}

}  // namespace kelvos
