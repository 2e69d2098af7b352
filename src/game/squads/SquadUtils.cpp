#include "game/squads/SquadUtils.h"

#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

bool SquadUtils::IsNotFatalServerError(uint32_t status) {
    constexpr uint32_t FIRST_SQUAD_STATUS = 2300;
    constexpr uint32_t LAST_SQUAD_STATUS = 2322;
    constexpr std::array<uint32_t, 11> OTHERS = {14, 2402, 2403, 2404, 2406, 2407, 2409, 2413, 2414, 2418, 2421};
    return (status >= FIRST_SQUAD_STATUS && status <= LAST_SQUAD_STATUS) || Contains(OTHERS, status);
}

std::string SquadUtils::GetFailureStringIdByStatus(uint32_t, bool isPvp) {
    NotBuilt();
    return isPvp ? "PVP" : "PVE";
}

std::string SquadUtils::GetFailureStringIdByScoutState(SquadWarScoutState, bool isPvp) {
    NotBuilt();
    return isPvp ? "PVP" : "PVE";
}

std::vector<Ref<SquadDonatedTroop>> SquadUtils::GetSquadDonatedTroopsFromObject(const Json&) {
    NotBuilt();
    return {};
}

int32_t SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() {
    NotBuilt();
    return 0;
}

int32_t SquadUtils::GetDonatedTroopStorageUsedByWorldOwner() {
    NotBuilt();
    return 0;
}

bool SquadUtils::DoesCurrentPlayerHavePrestigeDonatedTroop() {
    NotBuilt();
    return false;
}

bool SquadUtils::CanSendFreeTroopRequest(uint32_t, uint32_t) {
    NotBuilt();
    return true;
}

int32_t SquadUtils::GetTroopRequestCrystalCost(uint32_t, uint32_t) {
    NotBuilt();
    return 0;
}

SquadWarStatusType SquadUtils::GetWarStatus(const SquadWarData*, uint32_t) {
    NotBuilt();
    return SquadWarStatusType::PhaseOpen;
}

SquadMsg* SquadMsgUtils::CreateDonateMessage(const std::string&, const OrderedMap<std::string, int32_t>&, int32_t,
                                             const std::string&,
                                             Delegate<void(bool success, const Cookie& cookie)> callback,
                                             const Cookie& cookie) {
    NotBuilt();
    callback(false, cookie);
    return nullptr;
}

SquadMsg* SquadMsgUtils::CreateSendReplayMessage(const std::string&, const std::string&) {
    NotBuilt();
    return nullptr;
}

}  // namespace kelvos
