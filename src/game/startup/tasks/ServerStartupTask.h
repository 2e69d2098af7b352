#pragma once

#include "game/server/AbstractResponse.h"
#include "game/server/IResponseHandler.h"
#include "game/startup/tasks/StartupTask.h"

namespace kelvos {

class AbstractCommand;
class GeneratePlayerResponse;
class GetAuthTokenResponse;

// Makes the server queue and authenticates, creating a player first if the device has none. It stays
// the queue's handler of desyncs, protocol mismatches and pushed messages until the next reload.
class ServerStartupTask final : public StartupTask {
public:
    enum class ConsentInfoEnum { DontAppendConsent, AppendConsentSkipAccept };

    using StartupTask::StartupTask;
    void Start() override;

    // Proves to the server that this device knows the secret. With consent it contains the secret, so never log it.
    static std::string GenerateRequestToken(const std::string& playerId, const std::string& secret,
                                            ConsentInfoEnum consent);

private:
    static constexpr uint32_t PROTOCOL_VERSION = 93;

    void GetOrCreatePlayer();
    void CreateNewPlayer();
    void OnGeneratePlayerComplete(GeneratePlayerResponse* response, const Cookie& cookie);
    void GetAuthToken(ConsentInfoEnum consent);
    void OnGetAuthTokenComplete(GetAuthTokenResponse* response, const Cookie& cookie);
    void OnGetAuthTokenFailure(uint32_t status, const Cookie& cookie);
    void OnConsentScreenResult();
    void CompleteWithAuthKey(const std::string& authKey);
    static void InitializeCurrentPlayer();

    void OnDesync(const std::string& message, uint32_t status, ProtocolResult result);
    void OnProtocolMismatch(const std::string& message, ProtocolResult result);
    static void ShowDesyncAlert(std::string message, uint32_t status);
    static void DisplayUpdateWindow(ProtocolResult result);
    static bool IsOnSecondaryServer();
    static void KillStartup();
    static void MessageHandler(const Json& messages);
    static bool UnsupportedDeviceHandler(const std::vector<Data>& answers);

    bool useRealAuthentication = true;
    bool isHandlingMismatch = false;
    bool isAttemptingAuth = true;
    bool isShowingPlayerConsentScreen = false;
    Ref<AbstractCommand> getAuthTokenCommand;
    Ref<AbstractCommand> generatePlayerCommand;
};

}  // namespace kelvos
