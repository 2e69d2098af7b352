#pragma once

#include "game/squadwar/SquadWarData.h"

namespace kelvos {

class Json;
class SquadDonatedTroop;
class SquadMsg;
class SquadWarData;

// Rules of squads that other areas ask about.
namespace SquadUtils {

// The squad commands report these statuses to their callers and do not end in a desync.
bool IsNotFatalServerError(uint32_t status);
std::string GetFailureStringIdByStatus(uint32_t status, bool isPvp);
std::string GetFailureStringIdByScoutState(SquadWarScoutState state, bool isPvp);

std::vector<Ref<SquadDonatedTroop>> GetSquadDonatedTroopsFromObject(const Json& obj);
int32_t GetDonatedTroopStorageUsedByCurrentPlayer();
int32_t GetDonatedTroopStorageUsedByWorldOwner();
bool DoesCurrentPlayerHavePrestigeDonatedTroop();
bool CanSendFreeTroopRequest(uint32_t now, uint32_t requestDate);
int32_t GetTroopRequestCrystalCost(uint32_t now, uint32_t requestDate);

SquadWarStatusType GetWarStatus(const SquadWarData* war, uint32_t serverTime);
}  // namespace SquadUtils

// Builds the messages that carry squad actions.
namespace SquadMsgUtils {

SquadMsg* CreateDonateMessage(const std::string& recipientId, const OrderedMap<std::string, int32_t>& donations,
                              int32_t donationCount, const std::string& requestId,
                              Delegate<void(bool success, const Cookie& cookie)> callback, const Cookie& cookie);
SquadMsg* CreateSendReplayMessage(const std::string& battleId, const std::string& text);
}  // namespace SquadMsgUtils

}  // namespace kelvos
