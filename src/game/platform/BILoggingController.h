#pragma once

#include "game/core/Logger.h"

namespace kelvos {

// Two texts for the analytics log, travelling with an event.
class ActionMessageBIData final : public Object {
public:
    ActionMessageBIData(std::string action, std::string message)
        : Action(std::move(action)), Message(std::move(message)) {}

    std::string Action;
    std::string Message;
};

// The game's own analytics log.
class BILoggingController final : public Object {
public:
    BILoggingController();

    void SetBIUrl(const std::string& url, const std::string& noProxyUrl);
    void Destroy();

    void TrackGameAction(const std::string& context, const std::string& action, const std::string& message,
                         const std::string& otherData = {}, int32_t engaged = 0);
    // The side that the player has chosen, once it is one of the two.
    void TrackFaction();
    // A game action whose further data is the count of such actions before it.
    void TrackIAPGameAction(const std::string& context, const std::string& action, const std::string& message);
    // It is fed by the logger, so it must not log.
    void TrackError(LogLevel, const std::string&) {}
    void TrackAssetBundleCacheClean(int32_t version, bool success);
    // A step of signing in to the social network.
    void TrackAuthorization(const std::string& allow, const std::string& type);
    void TrackSendMessage(const std::string& trackingCode, const std::string& recipients, int32_t count);
    void TrackAccountRestore(const std::string& provider, const std::string& playerId, const std::string& accountId);
    void TrackAccountDiscard(const std::string& provider, const std::string& playerId, const std::string& accountId);
    void TrackLowFPS(const std::string& message);
    void TrackPerformance(float fps, float memoryUsed);
    void SchedulePerformanceLogging(bool home);
    void UnschedulePerformanceLogging();

private:
    int32_t iapActionCount = 0;
};

// Reports game events to the hosted analytics service.
class EngageEventLoggingController final : public Object {
public:
    EngageEventLoggingController();

    void TrackAccountRestore(const std::string& idToRestore, const std::string& provider);
    void TrackAccountContinue(const std::string& idToDiscard, const std::string& provider);
};

}  // namespace kelvos
