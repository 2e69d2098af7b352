/*
 * Takes the client's server addresses, ids and secret values from named settings, and keeps the
 * primary address in Server for the controller's lifetime. The environment override is a stored
 * preference that is read and written here but never changes Server. The support PIN is worked out
 * from the server's date, the player's secret and one more setting.
 */
#include "game/startup/AppServerEnvironmentController.h"

#include "game/core/Logger.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/utils/CryptographyUtils.h"
#include "game/server/ServerAPI.h"
#include "runtime/engine/io/Preferences.h"

namespace kelvos {
namespace {

constexpr const char* PREF_ENVIRONMENT = "Environment";
constexpr const char* NO_ENVIRONMENT_OVERRIDE = "DEFAULT";

}  // namespace

// Server is filled once, before the controller is published through Service; a setting that
// changes later does not reach it.
AppServerEnvironmentController::AppServerEnvironmentController() : Server(GetCompileTimeServer()) {
    Service::AppServerEnvironmentController = this;
}

std::string AppServerEnvironmentController::GetCompileTimeServer() {
    return engine::Setting("REMOTE_PRIMARY");
}

std::string AppServerEnvironmentController::GetSecondaryServer() {
    return engine::Setting("REMOTE_SECONDARY");
}

std::string AppServerEnvironmentController::GetChatAppId() {
    return engine::Setting("CHAT_APP_ID");
}

std::string AppServerEnvironmentController::GetEvent2ClientBILoggingUrl() {
    return engine::Setting("ANALYTICS_COLLECTOR_URL");
}

std::string AppServerEnvironmentController::GetDrossetUser() const {
    Service::Logger->Error("Trying to get Drosset service user for a prod environment.");
    return {};
}

std::string AppServerEnvironmentController::GetDrossetKeyFileName() const {
    Service::Logger->Error("Trying to get Drosset key file for a prod environment.");
    return {};
}

std::string AppServerEnvironmentController::GetEnvironmentOverridePreference() const {
    return engine::Preferences().GetString(PREF_ENVIRONMENT, NO_ENVIRONMENT_OVERRIDE);
}

// A player with no stored choice gets "DEFAULT", which parses. A stored name outside the enum
// makes this throw.
AppServerEnvironmentOverride AppServerEnvironmentController::GetEnvironmentOverride() const {
    return GetAppServerEnvironmentOverrideFromString(GetEnvironmentOverridePreference());
}

AppServerEnvironmentOverride AppServerEnvironmentController::GetAppServerEnvironmentOverrideFromString(
    std::string_view name) {
    // Upper-casing first lets "qa01" parse as QA01. This accepts each enum name, while
    // IsValidEnvironmentOverride accepts "DEFAULT" alone.
    const auto member = ParseEnum<AppServerEnvironmentOverride>(Text::ToUpper(name));
    if (!member) {
        throw std::invalid_argument(Concat("Unknown server environment ", name));
    }
    return *member;
}

bool AppServerEnvironmentController::IsValidEnvironmentOverride(std::string_view name) const {
    return Text::ToUpper(name) == NO_ENVIRONMENT_OVERRIDE;
}

void AppServerEnvironmentController::SetEnvironmentOverride(std::string_view name) {
    // An unsupported name is replaced, not refused: passing "qa01" stores "DEFAULT".
    engine::Preferences().SetString(PREF_ENVIRONMENT,
                                    IsValidEnvironmentOverride(name) ? Text::ToUpper(name) : NO_ENVIRONMENT_OVERRIDE);
}

std::string BuildSecrets::GetSecretValue(std::string_view name) {
    return engine::Setting(Text::ToUpper(name));
}

std::string GDPRPinGenerator::Generate() {
    return Generate(Service::ServerAPI->ServerDateTime(), PlayerCredentials::Secret());
}

// Support staff derive the same PIN, so none of this may change.
std::string GDPRPinGenerator::Generate(DateTime date, std::string_view playerSecret) {
    constexpr size_t PIN_DIGITS = 4;
    // Month, secret and salt are joined by colons, so in March 2000 the secret "AbC" gives
    // "032000:abc:" and then the salt.
    const std::string text =
        Concat(date.ToString("MMyyyy"), ":", Text::ToLower(playerSecret), ":", engine::Setting("SUPPORT_PIN_SALT"));
    return CryptographyUtils::ComputeMD5Hash(text).substr(0, PIN_DIGITS);
}

}  // namespace kelvos
