#pragma once

namespace kelvos {

KELVOS_ENUM(AppServerEnvironmentOverride, DEFAULT, DEV01, DEV03, DEV04, DEV07, QA01, QA02);

// Knows which game server the client talks to. The addresses come from the settings file.
class AppServerEnvironmentController final : public Object {
public:
    AppServerEnvironmentController();

    static std::string GetCompileTimeServer();
    // For a client whose protocol is newer than the primary server's; empty when there is none.
    static std::string GetSecondaryServer();
    // False also against a server on this machine, so that real authentication always runs.
    static bool IsLocalServer() { return false; }
    static std::string GetChatAppId();
    // Where the analytics log posts until the server names another address; empty, and so nothing is posted,
    // unless the settings name a collector.
    static std::string GetEvent2ClientBILoggingUrl();
    std::string GetDrossetUser() const;
    std::string GetDrossetKeyFileName() const;

    // This build never applies an override, and only "DEFAULT" is valid.
    bool IsEnvironmentOverrideSupported() const { return false; }
    void OverrideEnvironment() {}
    std::string GetEnvironmentOverridePreference() const;
    AppServerEnvironmentOverride GetEnvironmentOverride() const;
    static AppServerEnvironmentOverride GetAppServerEnvironmentOverrideFromString(std::string_view name);
    bool IsValidEnvironmentOverride(std::string_view name) const;
    void SetEnvironmentOverride(std::string_view name);

    std::string Server;
};

// The build's secret values, which live in the settings file and are never logged.
namespace BuildSecrets {

// By its upper-case name, such as "CLIENT_GAE_AUTH_HEADER"; empty when there is none.
std::string GetSecretValue(std::string_view name);

}  // namespace BuildSecrets

namespace GDPRPinGenerator {

// The four-digit support PIN of this player, which changes with the server's calendar month.
std::string Generate();
std::string Generate(DateTime date, std::string_view playerSecret);

}  // namespace GDPRPinGenerator

}  // namespace kelvos
