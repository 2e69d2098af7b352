/*
 * Opens the connection to the game server and gets the player authenticated, then keeps handling
 * what the server reports. Start makes ServerAPI with the handlers below and enters
 * GetOrCreatePlayer, which asks for a token at once or creates a player first; both ways end in
 * CompleteWithAuthKey. OnDesync can break into this path and start it again on a secondary server.
 * The handlers can be called after the task has completed, so they may not assume that the
 * start-up is still running.
 */
#include "game/startup/tasks/ServerStartupTask.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/ServerController.h"
#include "game/core/Service.h"
#include "game/core/utils/CryptographyUtils.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/AbstractCommand.h"
#include "game/server/Dispatcher.h"
#include "game/server/QuietCorrectionController.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerMessages.h"
#include "game/server/commands/SessionCommands.h"
#include "game/squads/SquadController.h"
#include "game/startup/AppServerEnvironmentController.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/screens/AlertScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/account/SupportScreens.h"
#include "game/ui/screens/notices/PlayerConsentScreen.h"

namespace kelvos {

void ServerStartupTask::Start() {
    useRealAuthentication = !AppServerEnvironmentController::IsLocalServer();
    New<QuietCorrectionController>();
    New<ServerAPI>(Service::AppServerEnvironmentController->Server, PROTOCOL_VERSION, Service::Engine,
                   Bind(this, &ServerStartupTask::OnDesync), &MessageHandler, &UnsupportedDeviceHandler);
    New<ServerController>();
    New<GameIdleController>();
    GetOrCreatePlayer();
}

// Entry for the first attempt and for the retry on the secondary server, so it resets both flags
// each time. A stored player id goes straight to the token request; without one a player is
// generated first.
void ServerStartupTask::GetOrCreatePlayer() {
    Service::ServerAPI->IsUsingRealAuthentication = useRealAuthentication;
    isHandlingMismatch = false;
    isAttemptingAuth = true;
    if (PlayerCredentials::PlayerId().empty()) {
        CreateNewPlayer();
    } else {
        GetAuthToken(ConsentInfoEnum::DontAppendConsent);
    }
}

void ServerStartupTask::CreateNewPlayer() {
    auto* request = New<GeneratePlayerRequest>();
    request->LocalePreference = Service::Lang->Locale();
    auto* command = New<GeneratePlayerCommand>(request);
    command->AddSuccessCallback(Bind(this, &ServerStartupTask::OnGeneratePlayerComplete));
    command->AddFailureCallback([] { Service::Logger->Error("Error generating new player after auth fail."); });
    generatePlayerCommand = command;
    Service::ServerAPI->Async(command);
}

void ServerStartupTask::OnGeneratePlayerComplete(GeneratePlayerResponse* response, const Cookie&) {
    // The secret first: an id without it could never authenticate again.
    PlayerCredentials::SetSecret(response->Secret);
    PlayerCredentials::SetPlayerId(response->PlayerId);
    // Once the consent screen has been opened, its result handler asks for the token, and a
    // request from here would be a second one.
    if (!isShowingPlayerConsentScreen) {
        GetAuthToken(ConsentInfoEnum::DontAppendConsent);
    }
}

void ServerStartupTask::GetAuthToken(ConsentInfoEnum consent) {
    // A local server is not asked for a token; the player id itself becomes the key, and the task
    // completes within this call.
    if (!useRealAuthentication) {
        CompleteWithAuthKey(PlayerCredentials::PlayerId());
        return;
    }
    auto* request = New<GetAuthTokenRequest>();
    request->PlayerId = PlayerCredentials::PlayerId();
    request->RequestToken = GenerateRequestToken(request->PlayerId, PlayerCredentials::Secret(), consent);
    auto* command = New<GetAuthTokenCommand>(request);
    command->AddSuccessCallback(Bind(this, &ServerStartupTask::OnGetAuthTokenComplete));
    command->AddFailureCallback(Bind(this, &ServerStartupTask::OnGetAuthTokenFailure));
    getAuthTokenCommand = command;
    Service::ServerAPI->Async(command);
}

// Builds the Base64 form of signature, dot and JSON. The signature is the HMAC-SHA256 of the JSON
// keyed with the secret, written as upper-case hex: 32 bytes give 64 characters, so the dot stands
// at index 64 and the JSON starts at 65.
std::string ServerStartupTask::GenerateRequestToken(const std::string& playerId, const std::string& secret,
                                                    ConsentInfoEnum consent) {
    // Despite its name, "expires" is the present moment; the server reads it so.
    Serializer payload = Serializer::Start();
    payload.AddString("userId", playerId).AddLong("expires", GameUtils::GetNowJavaEpochTime());
    if (consent == ConsentInfoEnum::AppendConsentSkipAccept) {
        payload.AddBool("skipTransferConsent", true).AddString("dataTransferConsentSignature", secret);
    }
    // Serialized once, after the consent fields are in, and used twice: a signature can be checked
    // only against the very text that was signed.
    const std::string json = payload.End().ToString();
    const std::string signature =
        Text::ToUpper(Text::ToHex(CryptographyUtils::ComputeHmacHash("HmacSHA256", secret, json)));
    return Text::ToBase64(signature + "." + json);
}

void ServerStartupTask::OnGetAuthTokenComplete(GetAuthTokenResponse* response, const Cookie&) {
    CompleteWithAuthKey(response->AuthToken);
}

void ServerStartupTask::CompleteWithAuthKey(const std::string& authKey) {
    Service::ServerAPI->SetAuth(authKey);
    InitializeCurrentPlayer();
    // Cleared before Complete: from here on a higher protocol no longer leads to a switch of
    // servers, even if a task started by Complete gets such an answer.
    isAttemptingAuth = false;
    Complete();
}

// Only a demand for consent is acted on here. For another status it returns without completing the
// task or asking again.
void ServerStartupTask::OnGetAuthTokenFailure(uint32_t status, const Cookie&) {
    if (status != ServerConstants::TRANSFER_CONSENT_REQUIRED) {
        return;
    }
    // There is no screen stack yet, so the screen shows itself.
    auto* screen = New<PlayerConsentScreen>(status);
    screen->IsAlwaysOnTop = true;
    screen->SetVisible(true);
    screen->OnModalResult = Bind(this, &ServerStartupTask::OnConsentScreenResult);
    isShowingPlayerConsentScreen = true;
}

void ServerStartupTask::OnConsentScreenResult() {
    if (Service::GameIdleController) {
        Service::GameIdleController->Enabled = true;
    }
    GetAuthToken(ConsentInfoEnum::AppendConsentSkipAccept);
}

void ServerStartupTask::InitializeCurrentPlayer() {
    // A player that already exists is kept, together with the SquadController, when authentication
    // runs again.
    if (!Service::CurrentPlayer) {
        New<CurrentPlayer>()->Init();
        New<SquadController>();
    }
}

// With matching protocols this is a true desync, shown each time it is reported. A mismatch is
// passed on only until one is being handled, so several failing answers do not stack up windows.
void ServerStartupTask::OnDesync(const std::string& message, uint32_t status, ProtocolResult result) {
    if (result == ProtocolResult::Match) {
        ShowDesyncAlert(message, status);
        KillStartup();
    } else if (!isHandlingMismatch) {
        OnProtocolMismatch(message, result);
    }
}

void ServerStartupTask::ShowDesyncAlert(std::string message, uint32_t status) {
    std::optional<std::string> title;
    if (IsOnSecondaryServer() && message.starts_with(Service::Lang->Get(LangUtils::DESYNC_BATCH_MAX_RETRY))) {
        title = Service::Lang->Get("UPDATE_COMING_TITLE");
        message = Service::Lang->Get("UPDATE_COMING_MESSAGE");
        Service::Logger->Warn("Maintenance message shown due to client update before server deploy");
    }
    // A ban has its own screen, which the command has opened.
    if (status != ServerConstants::DESYNC_BANNED) {
        AlertScreen::ShowModalWithBI(true, title, message, message);
    }
}

void ServerStartupTask::OnProtocolMismatch(const std::string& message, ProtocolResult result) {
    const std::string secondary = AppServerEnvironmentController::GetSecondaryServer();
    // Switching needs all four conditions. The last one keeps it from going round in circles: a
    // higher protocol reported by the primary server leads to the secondary, and the same report
    // from there fails the test and goes on to the checks below.
    if (result == ProtocolResult::Higher && isAttemptingAuth && !secondary.empty() && !IsOnSecondaryServer()) {
        Service::Logger->Warn("Trying secondary API due to higher protocol");
        // An answer from the first server may still arrive and would otherwise store a player or
        // complete the task alongside the retry. Either reference is null if that command was
        // never sent.
        for (AbstractCommand* command : {getAuthTokenCommand.Get(), generatePlayerCommand.Get()}) {
            if (command) {
                command->RemoveAllCallbacks();
            }
        }
        Service::ServerAPI->SetDispatcher(secondary, Service::Engine);
        GetOrCreatePlayer();
        return;
    }

    // A battle is not interrupted; the next answer after it brings the mismatch up again.
    const GameStateMachine* states = Service::GameStateMachine;
    if (states->IsIn<BattleStartState>() || states->IsIn<BattlePlayState>() || states->IsIn<BattleEndState>()) {
        return;
    }

    // Set only after the battle check: set earlier, it would make OnDesync ignore the later
    // answers, and the window would never open.
    isHandlingMismatch = true;
    if (result == ProtocolResult::Higher) {
        Service::Logger->Error(message);
    } else {
        Service::Logger->Warn(message);
    }
    DisplayUpdateWindow(result);
}

void ServerStartupTask::DisplayUpdateWindow(ProtocolResult result) {
    const Lang* lang = Service::Lang;
    // Higher means that the client is ahead of the server, so there is nothing to install and a
    // plain notice is shown; otherwise the screen leads to the store page.
    if (result == ProtocolResult::Higher) {
        AlertScreen::ShowModal(true, lang->Get("UPDATE_COMING_TITLE"), lang->Get("UPDATE_COMING_MESSAGE"));
    } else {
        UpdateClientScreen::ShowModal(lang->Get("FORCED_UPDATE_TITLE"), lang->Get("FORCED_UPDATE_MESSAGE"),
                                      &GameUtils::TryAndOpenAppropriateStorePage);
    }
    KillStartup();
}

bool ServerStartupTask::IsOnSecondaryServer() {
    const std::string secondary = AppServerEnvironmentController::GetSecondaryServer();
    // The empty test is needed because every string starts with the empty one, so without it a
    // missing secondary server would count as the current one. A prefix is compared, as the URL
    // may continue after the server's address.
    return !secondary.empty() && Service::ServerAPI->GetDispatcher()->Url().starts_with(secondary);
}

void ServerStartupTask::KillStartup() {
    if (auto* loading = Service::GameStateMachine->CurrentStateAs<ApplicationLoadState>()) {
        loading->KillStartup();
    }
}

void ServerStartupTask::MessageHandler(const Json& messages) {
    for (const auto& [type, payload] : messages.Members()) {
        bool recognized = true;
        // Three outcomes: a message becomes an event, a null with recognized cleared is logged,
        // and a null with recognized still true is passed over in silence.
        if (IMessage* message = MessageFactory::CreateMessage(type, payload, recognized)) {
            Service::EventManager->SendEvent(message->MessageEventId(), message->MessageCookie());
        } else if (!recognized) {
            Service::Logger->WarnFormat("Got unrecognized message from server of type {0}", type);
        }
    }
}

bool ServerStartupTask::UnsupportedDeviceHandler(const std::vector<Data>& answers) {
    if (std::ranges::none_of(
            answers, [](const Data& answer) { return answer.Status == ServerConstants::UNSUPPORTED_DEVICE_TYPE; })) {
        return true;
    }
    auto* screen = New<SunsetScreen>("SUNSET_AMAZON_ENDED_TITLE", "SUNSET_AMAZON_ENDED_BODY", "", nullptr);
    // The queue is in use before ScreenController is made, so an early answer may find none, and
    // then the screen shows itself.
    if (Service::ScreenController) {
        Service::ScreenController->AddScreen(screen);
    } else {
        screen->SetVisible(true);
    }
    return false;
}

}  // namespace kelvos
