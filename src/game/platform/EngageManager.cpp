/*
 * Passes named events, purchases and player attributes to the hosted analytics kit, and does
 * without it when it is absent. InitWithAnalyticsKeySecretAndConfig comes first: it stores the
 * settings, starts the kit and sends the attributes in one update. After that LogAction checks the
 * event name, sends the event and remembers its name in eventsSent, while the purchase and
 * currency calls go to the started kit without such checks. One shared instance, made by
 * CreateFromResource, serves the callers of Instance, which gives null before then.
 */
#include "game/platform/EngageManager.h"

#include "game/core/Service.h"
#include "game/platform/analytics/EngageManagerUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/staticdata/json/Json.h"
#include "runtime/kits/IHostedAnalytics.h"
#include "runtime/kits/Kits.h"

namespace kelvos {

namespace {

// Used only when the config brings no version of its own.
constexpr const char* APPLICATION_VERSION = "7.8.1.253";

// Held inside a function so that it exists on first use, whatever the order in which static
// objects are set up.
Ref<EngageManager>& TheInstance() {
    static Ref<EngageManager> instance;
    return instance;
}

// Depth first, in the payload's own order; a list goes as its JSON text. False once the payload is full and the
// rest was left out.
bool FlattenInto(OrderedMap<std::string, std::string>& flat, const std::string& prefix, const Json& value) {
    // Nested keys are joined with dots: an object "a" holding b = 1 becomes "a.b" with "1". The
    // object itself takes no place, only its members do, so an empty object leaves no trace.
    for (const auto& [key, member] : value.Members()) {
        const std::string path = prefix.empty() ? key : Concat(prefix, ".", key);
        if (member.IsObject()) {
            // A false from below ends the walk at each level above, so nothing after the
            // overflowing member is added.
            if (!FlattenInto(flat, path, member)) {
                return false;
            }
        } else if (static_cast<int32_t>(flat.size()) == EngageManager::ENGAGE_MAX_PAYLOAD) {
            return false;
        } else {
            // Two routes to the same path share one entry and the later value wins: a top-level
            // key "a.b" and a member b of "a" collide.
            flat[path] = member.IsArray() ? member.Dump() : member.ToText();
        }
    }
    return true;
}

std::string TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Also decides whether alerts are seen, since RaiseAlert writes through Log.
bool EngageManager::DebugLogging = false;

EngageManager* EngageManager::Instance() {
    return TheInstance().Get();
}

EngageManager* EngageManager::CreateFromResource() {
    Ref<EngageManager>& instance = TheInstance();
    if (!instance) {
        instance = Ref<EngageManager>(new EngageManager());
        instance->MarkEngineOwned();
    }
    return instance.Get();
}

void EngageManager::SetLogLevel(int32_t level) {
    logLevel = level;
}

// Replaces the whole stored config, so a user id given to RegisterPlayerCore beforehand survives
// only if the new config carries it too.
void EngageManager::InitWithAnalyticsKeySecretAndConfig(const std::string& appNumber, const std::string& apiKey,
                                                        const EngageConfig& config) {
    customEngageConfig = config;
    // Goes through a number before it is kept as text: input that does not parse becomes "0", and
    // FinishEngageSDKInit can turn the text back into the same number.
    AnalyticsId = std::to_string(ParseInt64(appNumber).value_or(0));
    AnalyticsKey = apiKey;
    Log("Init with appId " + AnalyticsId);
    // These four are switched on whatever the caller's config says.
    customEngageConfig.EventsOverHttps = true;
    customEngageConfig.ContentOverHttps = true;
    customEngageConfig.SendWhenBufferIsFull = true;
    customEngageConfig.AutomaticSessionManagement = true;
    if (customEngageConfig.AppVersion.empty()) {
        customEngageConfig.AppVersion = APPLICATION_VERSION;
    }
    FinishEngageSDKInit();
}

// Reads the stored config, so that must be filled first. Without a kit it leaves at once, and the
// attributes are not gathered either.
void EngageManager::FinishEngageSDKInit() {
    kits::IHostedAnalytics* kit = kits::HostedAnalytics.Get();
    if (!kit) {
        return;
    }
    const kits::IHostedAnalytics::Config config = {.userId = customEngageConfig.UserId,
                                                   .appVersion = customEngageConfig.AppVersion,
                                                   .eventsOverHttps = customEngageConfig.EventsOverHttps,
                                                   .contentOverHttps = customEngageConfig.ContentOverHttps,
                                                   .sendWhenBufferIsFull = customEngageConfig.SendWhenBufferIsFull,
                                                   .automaticSessions = customEngageConfig.AutomaticSessionManagement,
                                                   .pushSenderNumber = customEngageConfig.PushSenderNumber,
                                                   .pushTitle = customEngageConfig.PushTitle,
                                                   .smallIcon = customEngageConfig.SmallIcon,
                                                   .largeIcon = customEngageConfig.LargeIcon,
                                                   .accentColor = customEngageConfig.AccentColor};
    kit->Start(ParseInt64(AnalyticsId).value_or(0), AnalyticsKey, config);

    OrderedMap<std::string, std::string> attributes;
    // Without device information the whole block is skipped, including the user id and the flags,
    // and only the custom properties are sent.
    const std::optional<kits::IHostedAnalytics::Texts> device = kit->DeviceInformation();
    if (device && !device->empty()) {
        // A field that the kit does not report comes out as an empty string, and its attribute is
        // still sent.
        const auto entry = [&](const char* key) { return GetOr(*device, key, std::string()); };
        const std::string deviceName = entry(kits::IHostedAnalytics::DEVICE_NAME);
        attributes["device_name"] = deviceName;
        attributes["os"] = entry(kits::IHostedAnalytics::OPERATING_SYSTEM);
        attributes["device_dpi"] = entry(kits::IHostedAnalytics::SCREEN_DENSITY);
        attributes["device_width"] = entry(kits::IHostedAnalytics::SCREEN_WIDTH);
        attributes["device_height"] = entry(kits::IHostedAnalytics::SCREEN_HEIGHT);
        if (!customEngageConfig.UserId.empty()) {
            attributes[kit->UserIdPropertyKey()] = customEngageConfig.UserId;
        } else {
            Log("### !!! unable to add userId to the userProps");
        }
        attributes["jailbroken.is_jailbroken"] = EngageManagerUtils::GetIsJailBroken();
        attributes["lat.is_lat"] = EngageManagerUtils::GetIsLat();
        // The value is asked for only once both checks pass; otherwise the attribute is absent.
        if (EngageManagerUtils::IsOkevAvailable() && EngageManagerUtils::IsOkevInitialized()) {
            attributes["okevu"] = EngageManagerUtils::GetOkevu();
        }
        // Sent even when the device has no advertising id: it is then one vector and one padding block.
        attributes["gida"] = EngageManagerUtils::AESEncrypt(deviceName, EngageManagerUtils::GetAdvertiserID());
        const std::string wrappedKey = EngageManagerUtils::GetRSAEncryptedKey();
        // An empty result is left out instead of being sent as an empty attribute.
        if (!wrappedKey.empty()) {
            attributes["esk"] = wrappedKey;
        }
    } else {
        Log("### !! Unable to get deviceInfo and therefore unable to get and set the userProperties information.");
    }
    // Merged after the device attributes, so those win where both use a key; the custom value is
    // then dropped with a log line.
    SetupCustomUserProperties();
    for (const auto& [key, value] : customUserProperties) {
        if (attributes.contains(key)) {
            Log("###Duplicate KEY!! unable to add " + key + " - " + value);
        } else {
            attributes[key] = value;
        }
    }
    kit->UpdateUserProperties(attributes);
}

// Takes a snapshot of the player; later changes are picked up only when this runs again. With no
// player the earlier set stays as it was, because the clearing comes after the check.
void EngageManager::SetupCustomUserProperties() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    if (!player) {
        return;
    }
    customUserProperties.clear();
    customUserProperties["install_date"] = std::to_string(player->InstallDate);
    customUserProperties["faction"] = std::string(ToString(player->Faction()));
    customUserProperties["hq_level"] = std::to_string(player->Map ? player->Map->FindHighestHqLevel() : -1);
    // fmt writes 4.99 as "4.99", where std::to_string would give "4.990000".
    customUserProperties["total_spend_usd"] = fmt::format("{}", player->TotalSpend);
    customUserProperties["total_payments"] = std::to_string(player->TotalPurchases);
    customUserProperties["first_lang"] = player->CurrentLang;
    customUserProperties["latest_app_version"] = player->LatestAppVersion;
    customUserProperties["base_score"] = std::to_string(player->CurrentXPAmount());
    customUserProperties["banned"] = TrueOrFalse(player->Banned);
    customUserProperties["attacks_won"] = std::to_string(player->AttacksWon);
    customUserProperties["attacks_lost"] = std::to_string(player->AttacksLost);
    // Derived and not stored: 7 won and 3 lost give "10". The defenses below work the same way.
    customUserProperties["attacks_total"] = std::to_string(player->AttacksWon + player->AttacksLost);
    customUserProperties["defenses_won"] = std::to_string(player->DefensesWon);
    customUserProperties["defenses_lost"] = std::to_string(player->DefensesLost);
    customUserProperties["defenses_total"] = std::to_string(player->DefensesWon + player->DefensesLost);
    customUserProperties["total_medal_count"] = std::to_string(player->PlayerMedals());
}

// The name is checked before the kit, so a bad name raises its alert even with no kit present. A
// null payload is allowed and sends the name alone.
void EngageManager::LogAction(const std::string& eventName, const OrderedMap<std::string, std::string>* payload) {
    if (!IsEventNameValid(eventName)) {
        return;
    }
    kits::IHostedAnalytics* kit = kits::HostedAnalytics.Get();
    if (!kit || !kit->IsInitialized()) {
        return;
    }
    if (!payload || static_cast<int32_t>(payload->size()) <= ENGAGE_MAX_PAYLOAD) {
        kit->LogEvent(eventName, payload);
        // Recorded only after a send, so a name that was refused, or that met an unstarted kit,
        // uses up none of the allowed names.
        eventsSent.insert(eventName);
    } else {
        RaiseAlert(Format("Cannot have more than {0} keys in an event payload. Ignoring rest.", ENGAGE_MAX_PAYLOAD));
    }
}

// FlattenPayload returns no more than ENGAGE_MAX_PAYLOAD entries, so the size check in the other
// overload passes here. The flat map is a local, lent by address for the length of the call.
void EngageManager::LogAction(const std::string& eventName, const Json& payload) {
    const OrderedMap<std::string, std::string> flat = FlattenPayload(payload);
    LogAction(eventName, &flat);
}

// An overlong payload is cut, not refused: the entries that came first in payload order are kept
// and an alert is raised.
OrderedMap<std::string, std::string> EngageManager::FlattenPayload(const Json& payload) const {
    OrderedMap<std::string, std::string> flat;
    if (!FlattenInto(flat, std::string(), payload)) {
        RaiseAlert(Format("Cannot have more than {0} keys in an event payload. Ignoring rest.", ENGAGE_MAX_PAYLOAD));
    }
    return flat;
}

// The purchase and currency calls leave eventsSent alone, so they do not count towards the limit
// on names. If the kit is not started the report is dropped; nothing is queued here.
void EngageManager::LogEngagePurchase(const std::string& itemId, const std::string& currency, double cost,
                                      int32_t quantity) {
    if (kits::IHostedAnalytics* kit = StartedSDK()) {
        kit->LogPurchase(itemId, currency, cost, quantity);
    }
}

void EngageManager::LogEngageCurrencyGiven(const std::string& givenCurrency, int32_t givenAmount) {
    if (kits::IHostedAnalytics* kit = StartedSDK()) {
        kit->LogCurrencyGiven(givenCurrency, givenAmount);
    }
}

void EngageManager::LogEngageStorePurchase(const std::string& productId, double localCost,
                                           const std::string& localCurrency, const std::string& receipt,
                                           const std::string& receiptSignature,
                                           const OrderedMap<std::string, std::string>* rewards) {
    if (kits::IHostedAnalytics* kit = StartedSDK()) {
        kit->LogStorePurchase(productId, localCost, localCurrency, receipt, receiptSignature, rewards);
    }
}

// May return a kit that has not been started; StartedSDK gives null in that case.
kits::IHostedAnalytics* EngageManager::GetSDK() const {
    return kits::HostedAnalytics.Get();
}

kits::IHostedAnalytics* EngageManager::StartedSDK() const {
    kits::IHostedAnalytics* kit = GetSDK();
    return kit && kit->IsInitialized() ? kit : nullptr;
}

bool EngageManager::IsEventNameValid(const std::string& eventName) {
    if (eventName.empty()) {
        RaiseAlert("The event name is empty");
        return false;
    }
    // Without a kit there is no reserved prefix to compare with, and that check is passed over.
    const kits::IHostedAnalytics* kit = kits::HostedAnalytics.Get();
    const std::string reserved = kit ? kit->ReservedEventPrefix() : std::string();
    // Only the event name is lowercased, so the kit's prefix must be in lower case to match.
    if (!reserved.empty() && Text::ToLower(eventName).starts_with(reserved)) {
        RaiseAlert(Concat("The event ", eventName, " begins with the reserved prefix ", reserved));
        return false;
    }
    // The limit is on different names, not on sends: once ENGAGE_MAX_EVENT_NAMES names have gone
    // out, those may be repeated but a new one is refused.
    if (eventsSent.contains(eventName) || static_cast<int32_t>(eventsSent.size()) < ENGAGE_MAX_EVENT_NAMES) {
        return true;
    }
    RaiseAlert(Concat("No more than ", ENGAGE_MAX_EVENT_NAMES, " event names may be sent; ", eventName, " is not"));
    return false;
}

// Needs a kit that is present, not one that is started; without one the token is empty.
std::string EngageManager::GetPushToken() const {
    const kits::IHostedAnalytics* kit = kits::HostedAnalytics.Get();
    return kit ? kit->PushToken() : std::string();
}

// Changes only the stored config; the kit hears of the id when FinishEngageSDKInit next reads that
// config. The id is stored escaped, and an empty one leaves the user id attribute out.
void EngageManager::RegisterPlayerCore(const std::string& playerId) {
    customEngageConfig.UserId = Text::UrlEscape(playerId);
}

// Alerts inform and do not interrupt; the caller itself decides what to skip.
void EngageManager::RaiseAlert(const std::string& message) const {
    Log(message);
}

void EngageManager::Log(const std::string& message) const {
    if (DebugLogging) {
        RuntimeLog::Debug("EngageManager: " + message);
    }
}

}  // namespace kelvos
