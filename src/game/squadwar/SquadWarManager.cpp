#include "game/squadwar/SquadWarManager.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/ui/framework/elements/UXButton.h"

namespace kelvos {

SquadWarManager::SquadWarManager(SquadController* controller) : controller(controller) {}

SquadWarBuffManager::SquadWarBuffManager(SquadController* controller) : controller(controller) {}

void SquadWarManager::Destroy() {
    NotBuilt();
}

EatResponse SquadWarManager::OnEvent(EventId, const Cookie&) {
    NotBuilt();
    return EatResponse::NotEaten;
}

void SquadWarManager::OnViewClockTime(float) {
    NotBuilt();
}

void SquadWarManager::UpdateSquadWar(SquadWarData*) {
    NotBuilt();
}

SquadWarStatusType SquadWarManager::GetCurrentStatus() const {
    NotBuilt();
    return SquadWarStatusType::PhaseOpen;
}

bool SquadWarManager::IsTimeWithinCurrentSquadWarPhase(uint32_t) const {
    NotBuilt();
    return false;
}

bool SquadWarManager::WarExists() const {
    NotBuilt();
    return false;
}

WarScheduleVO* SquadWarManager::GetCurrentWarScheduleData() const {
    NotBuilt();
    return nullptr;
}

void SquadWarManager::ClearSquadWarData() {
    NotBuilt();
}

void SquadWarManager::EndSquadWar() {
    NotBuilt();
}

SquadWarSquadData* SquadWarManager::GetSquadData(SquadWarSquadType) const {
    NotBuilt();
    return nullptr;
}

SquadWarSquadData* SquadWarManager::GetSquadData(const std::string&) const {
    NotBuilt();
    return nullptr;
}

SquadWarParticipantState* SquadWarManager::GetParticipantState(int32_t, SquadWarSquadType) const {
    NotBuilt();
    return nullptr;
}

SquadWarSquadType SquadWarManager::GetParticipantSquad(const std::string&) const {
    NotBuilt();
    return SquadWarSquadType::OPPONENT_SQUAD;
}

SquadWarParticipantState* SquadWarManager::FindParticipantState(const std::string&) const {
    NotBuilt();
    return nullptr;
}

SquadWarParticipantState* SquadWarManager::FindParticipantState(const std::string&, SquadWarSquadData*&) const {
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

SquadWarBuffBaseData* SquadWarManager::GetBuffBaseData(int32_t) const {
    NotBuilt();
    return nullptr;
}

SquadWarBuffBaseData* SquadWarManager::FindBuffBaseData(const std::string&) const {
    NotBuilt();
    return nullptr;
}

std::vector<std::string> SquadWarManager::GetBuffBasesOwnedBySquad(const std::string&) const {
    NotBuilt();
    return {};
}

bool SquadWarManager::IsAlliedBuffBase(const SquadWarBuffBaseData*) const {
    NotBuilt();
    return false;
}

std::string SquadWarManager::GetWarBuffDisplayName(const std::string&) const {
    NotBuilt();
    return {};
}

void SquadWarManager::UpdateCurrentMemberWarData(SquadMemberWarDataResponse*) {
    NotBuilt();
}

SquadMemberWarData* SquadWarManager::GetCurrentMemberWarData() const {
    NotBuilt();
    return nullptr;
}

int32_t SquadWarManager::GetCurrentSquadScore(SquadWarSquadType) const {
    NotBuilt();
    return 0;
}

int32_t SquadWarManager::GetCurrentSquadWarResult() const {
    NotBuilt();
    return 0;
}

int32_t SquadWarManager::CalculateVictoryPointsTaken(const BattleEntry*) {
    NotBuilt();
    return 0;
}

SquadWarRewardData* SquadWarManager::GetCurrentPlayerCurrentWarReward() const {
    NotBuilt();
    return nullptr;
}

bool SquadWarManager::RemoveCurrentPlayerCurrentWarReward() {
    NotBuilt();
    return false;
}

bool SquadWarManager::ClaimCurrentPlayerCurrentWarReward() {
    NotBuilt();
    return false;
}

void SquadWarManager::ClaimSquadWarReward(const std::string&) {
    NotBuilt();
}

bool SquadWarManager::ShowWarEndedScreen() {
    NotBuilt();
    return false;
}

void SquadWarManager::CloseWarEndedScreen() {
    NotBuilt();
}

void SquadWarManager::LaunchSquadWarFlow() {
    NotBuilt();
}

void SquadWarManager::EnterWarBoardMode() {
    NotBuilt();
}

void SquadWarManager::ExitWarBoardMode(Delegate<void()>) {
    NotBuilt();
}

void SquadWarManager::StartTranstionFromWarBaseToWarBoard() {
    NotBuilt();
}

void SquadWarManager::CheckForWarboardForceExit() {
    NotBuilt();
}

void SquadWarManager::ShowInfoScreen(UXButton*) {
    NotBuilt();
}

void SquadWarManager::OnAcceptInsufficientLevel(const Cookie&) {
    NotBuilt();
}

void SquadWarManager::HandleWarEventMsg(SquadMsg*) {
    NotBuilt();
}

void SquadWarManager::UpdateUnderAttackStateForParticipant(SquadWarParticipantState*, uint32_t) {
    NotBuilt();
}

void SquadWarManager::UpdateAttackStateForBuffBase(SquadWarBuffBaseData*, uint32_t) {
    NotBuilt();
}

void SquadWarManager::DeductTurnFromParticipant(SquadWarParticipantState*) {
    NotBuilt();
}

void SquadWarManager::CaptureBuffBase(SquadWarBuffBaseData*, const SquadWarSquadData*) {
    NotBuilt();
}

void SquadWarManager::UpdateStringBasedOnSquad(const SquadWarSquadData*, std::string&) const {
    NotBuilt();
}

bool SquadWarManager::IsOpponentUnderAttack(const SquadWarParticipantState*) const {
    NotBuilt();
    return false;
}

bool SquadWarManager::IsBuffBaseUnderAttack(const SquadWarBuffBaseData*) const {
    NotBuilt();
    return false;
}

SquadWarScoutState SquadWarManager::CanAttackOpponent(const SquadWarParticipantState*) const {
    NotBuilt();
    return SquadWarScoutState::Invalid;
}

SquadWarScoutState SquadWarManager::CanAttackBuffBase(const SquadWarBuffBaseData*) const {
    NotBuilt();
    return SquadWarScoutState::Invalid;
}

SquadWarScoutState SquadWarManager::CanAttackCurrentlyScoutedOpponent() const {
    NotBuilt();
    return SquadWarScoutState::Invalid;
}

SquadWarScoutState SquadWarManager::CanAttackCurrentlyScoutedBuffBase() const {
    NotBuilt();
    return SquadWarScoutState::Invalid;
}

bool SquadWarManager::CanScoutWarMember(const std::string&, std::string&) const {
    NotBuilt();
    return false;
}

bool SquadWarManager::CanScoutBuffBase(const SquadWarBuffBaseData*, std::string&) const {
    NotBuilt();
    return false;
}

bool SquadWarManager::ScoutWarMember(const std::string&) {
    NotBuilt();
    return false;
}

bool SquadWarManager::ScoutBuffBase(const std::string&) {
    NotBuilt();
    return false;
}

std::string SquadWarManager::GetCurrentlyScoutedBuffBaseId() const {
    NotBuilt();
    return {};
}

SquadWarBuffBaseData* SquadWarManager::GetCurrentlyScoutedBuffBaseData() const {
    NotBuilt();
    return nullptr;
}

void SquadWarManager::ReleaseCurrentlyScoutedBuffBase() {
    NotBuilt();
}

bool SquadWarManager::IsCurrentlyScoutingOwnedBuffBase() const {
    NotBuilt();
    return false;
}

bool SquadWarManager::EnsurePlayerHasTroops() const {
    NotBuilt();
    return false;
}

void SquadWarManager::BattleInitializationShowBuffs(bool) {
    NotBuilt();
}

void SquadWarManager::OnBattleReady() {
    NotBuilt();
}

void SquadWarManager::OnSameFactionScoutReady() {
    NotBuilt();
}

void SquadWarManager::StartAttackOnScoutedWarMember() {
    NotBuilt();
}

void SquadWarManager::StartAttackOnScoutedBuffBase() {
    NotBuilt();
}

void SquadWarManager::StartMatchMakingPreparation() {
    NotBuilt();
}

bool SquadWarManager::IsEligibleForWarParty(const SquadMember*) const {
    NotBuilt();
    return false;
}

bool SquadWarManager::WarPartyAdd(const SquadMember*) {
    NotBuilt();
    return false;
}

bool SquadWarManager::WarPartyRemove(const std::string&) {
    NotBuilt();
    return false;
}

bool SquadWarManager::IsMemberInWarParty(const std::string&) const {
    NotBuilt();
    return false;
}

int32_t SquadWarManager::GetWarPartyCount() const {
    NotBuilt();
    return 0;
}

int32_t SquadWarManager::SortPotentialWarParty(const SquadMember*, const SquadMember*) {
    NotBuilt();
    return 0;
}

void SquadWarManager::StartMatchMaking(bool) {
    NotBuilt();
}

void SquadWarManager::CancelEnteringMatchmaking() {
    NotBuilt();
}

void SquadWarManager::CancelMatchMaking() {
    NotBuilt();
}

void SquadWarManager::CancelMatchMakingTakeAction() {
    NotBuilt();
}

void SquadWarManager::OnWarMatchMakingBegin() {
    NotBuilt();
}

bool SquadWarManager::IsCurrentSquadMatchmaking() const {
    NotBuilt();
    return false;
}

bool SquadWarManager::IsSquadMemberInWarOrMatchmaking(const SquadMember*) {
    NotBuilt();
    return false;
}

bool SquadWarManager::CanStartSquadWar() const {
    NotBuilt();
    return false;
}

void SquadWarManager::OnScoutPlayerSuccess(SquadMemberWarDataResponse*, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnScoutPlayerFailure(uint32_t, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnBuffBaseStatusSuccess(SquadWarBuffBaseResponse*, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnBuffBaseStatusFailure(uint32_t, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnAttackStartSuccess(BattleIdResponse*, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnAttackPlayerStartFailure(uint32_t, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnAttackBuffBaseStartFailure(uint32_t, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnClaimSuccess(CrateDataResponse*, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnClaimFailure(uint32_t, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::OnMatchmakingActionDone(bool, const Cookie&) {
    NotBuilt();
}

void SquadWarManager::ShowPlayerInstructionErrorBasedOnStatus(uint32_t, bool) const {
    NotBuilt();
}

void SquadWarManager::LogScoutBIGameAction(const std::string&) const {
    NotBuilt();
}

void SquadWarManager::ShowWarText(const std::string&) const {
    NotBuilt();
}

bool SquadWarManager::PlayCrateAnimation(CrateDataResponse*) {
    NotBuilt();
    return false;
}

void SquadWarManager::ScheduleWarBoardLighting(EventId) {
    NotBuilt();
}

void SquadWarBuffManager::Destroy() {
    NotBuilt();
}

EatResponse SquadWarBuffManager::OnEvent(EventId, const Cookie&) {
    NotBuilt();
    return EatResponse::NotEaten;
}

void SquadWarBuffManager::ClearWarBuffs() {
    NotBuilt();
}
}  // namespace kelvos
