#include "game/platform/BILoggingController.h"

#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

BILoggingController::BILoggingController() {
    Service::BILoggingController = this;
}

void BILoggingController::SetBIUrl(const std::string&, const std::string&) {
    NotBuilt();
}

void BILoggingController::Destroy() {
    NotBuilt();
}

void BILoggingController::TrackGameAction(const std::string&, const std::string&, const std::string&,
                                          const std::string&, int32_t) {
    NotBuilt();
}

void BILoggingController::TrackFaction() {
    const FactionType faction = Service::CurrentPlayer->Faction();
    if (faction == FactionType::Empire || faction == FactionType::Rovuz) {
        TrackGameAction("faction_choice", Text::ToLower(ToString(faction)), "");
    }
}

void BILoggingController::TrackIAPGameAction(const std::string& context, const std::string& action,
                                             const std::string& message) {
    TrackGameAction(context, action, message, Concat(iapActionCount++));
}

void BILoggingController::TrackAssetBundleCacheClean(int32_t, bool) {
    NotBuilt();
}

void BILoggingController::TrackAuthorization(const std::string&, const std::string&) {
    NotBuilt();
}

void BILoggingController::TrackSendMessage(const std::string&, const std::string&, int32_t) {
    NotBuilt();
}

// The message is the provider, the account and the player, joined by bars.
void BILoggingController::TrackAccountRestore(const std::string& provider, const std::string& playerId,
                                              const std::string& accountId) {
    TrackGameAction("account_id_sync", "restore", Format("{0}|{1}|{2}", provider, accountId, playerId));
}

void BILoggingController::TrackAccountDiscard(const std::string& provider, const std::string& playerId,
                                              const std::string& accountId) {
    TrackGameAction("account_id_sync", "discard", Format("{0}|{1}|{2}", provider, accountId, playerId));
}

void BILoggingController::TrackLowFPS(const std::string&) {
    NotBuilt();
}

void BILoggingController::TrackPerformance(float, float) {
    NotBuilt();
}

void BILoggingController::SchedulePerformanceLogging(bool) {
    NotBuilt();
}

void BILoggingController::UnschedulePerformanceLogging() {
    NotBuilt();
}

EngageEventLoggingController::EngageEventLoggingController() {
    Service::EngageEventLoggingController = this;
}

void EngageEventLoggingController::TrackAccountRestore(const std::string&, const std::string&) {
    NotBuilt();
}

void EngageEventLoggingController::TrackAccountContinue(const std::string&, const std::string&) {
    NotBuilt();
}

}  // namespace kelvos
