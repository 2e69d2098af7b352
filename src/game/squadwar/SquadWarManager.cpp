#include "game/squadwar/SquadWarManager.h"

#include "game/battle/BattleType.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/squadwar/SquadWarData.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/screens/UnbuiltScreen.h"

namespace kelvos {

SquadWarStatusType SquadWarManager::GetCurrentStatus() const {
    NotBuilt();
    return SquadWarStatusType::PhaseOpen;
}

bool SquadWarManager::WarExists() const {
    NotBuilt();
    return false;
}

WarScheduleVO* SquadWarManager::GetCurrentWarScheduleData() const {
    NotBuilt();
    return nullptr;
}

SquadWarSquadData* SquadWarManager::GetSquadData(SquadWarSquadType) const {
    NotBuilt();
    return nullptr;
}

SquadWarParticipantState* SquadWarManager::GetCurrentParticipantState() const {
    NotBuilt();
    return nullptr;
}

SquadWarParticipantState* SquadWarManager::GetCurrentOpponentState() const {
    NotBuilt();
    return nullptr;
}

SquadMemberWarData* SquadWarManager::GetCurrentMemberWarData() const {
    NotBuilt();
    return nullptr;
}

SquadWarRewardData* SquadWarManager::GetCurrentPlayerCurrentWarReward() const {
    NotBuilt();
    return nullptr;
}

std::vector<std::string> SquadWarManager::GetBuffBasesOwnedBySquad(const std::string&) const {
    NotBuilt();
    return {};
}

void SquadWarManager::EndSquadWar() {
    NotBuilt();
}

std::string SquadWarManager::GetCurrentlyScoutedBuffBaseId() const {
    NotBuilt();
    return {};
}

bool SquadWarManager::IsCurrentlyScoutingOwnedBuffBase() const {
    NotBuilt();
    return false;
}

void SquadWarManager::ReleaseCurrentlyScoutedBuffBase() {
    NotBuilt();
}

SquadWarScoutState SquadWarManager::CanAttackCurrentlyScoutedOpponent() const {
    NotBuilt();
    return SquadWarScoutState::NotInActionPhase;
}

SquadWarScoutState SquadWarManager::CanAttackCurrentlyScoutedBuffBase() const {
    NotBuilt();
    return SquadWarScoutState::NotInActionPhase;
}

void SquadWarManager::StartAttackOnScoutedWarMember() {
    NotBuilt();
    Service::EventManager->SendEvent(EventId::WarAttackCommandFailed, {});
}

void SquadWarManager::StartAttackOnScoutedBuffBase() {
    NotBuilt();
    Service::EventManager->SendEvent(EventId::WarAttackCommandFailed, {});
}

void SquadWarManager::StartTranstionFromWarBaseToWarBoard() {
    NotBuilt();
}

void SquadWarManager::ShowInfoScreen(UXButton*) {
    NotBuilt();
    UnbuiltScreen::ShowNotice();
}

void SquadWarManager::UpdateSquadWar(SquadWarData*) {
    NotBuilt();
}

void SquadWarManager::ClearSquadWarData() {
    NotBuilt();
}

void SquadWarManager::UpdateCurrentMemberWarData(SquadMemberWarDataResponse*) {
    NotBuilt();
}

void SquadWarManager::OnWarMatchMakingBegin() {
    NotBuilt();
}

void SquadWarManager::CancelMatchMaking() {
    NotBuilt();
}

void SquadWarManager::HandleWarEventMsg(SquadMsg*) {
    NotBuilt();
}

bool SquadWarManager::IsMemberInWarParty(const std::string&) const {
    NotBuilt();
    return false;
}

void SquadWarManager::Destroy() {
    NotBuilt();
}

void SquadWarBuffManager::AddWarBuffs(BattleType, const std::vector<std::string>&, const std::vector<std::string>&) {
    NotBuilt();
}

}  // namespace kelvos
