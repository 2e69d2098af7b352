/*
 * Turns a BILog record into a JSON post for the analytics collector. CreateWWWDataFromBILog points
 * paramDict at the record's map, and Param and the two property writers read from there while the
 * event is built. The record's tag decides whether it is sent at all and whether it becomes a
 * timing or an action, whose columns come from a table. The app, session, guest and device blocks
 * and the headers are kept in the object between records. The finished post gets its address from
 * the record's choice of primary or secondary URL.
 */
#include "game/platform/analytics/Event2LogCreator.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/platform/EnvironmentController.h"
#include "game/platform/analytics/BILog.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/records/Squad.h"
#include "game/startup/AppServerEnvironmentController.h"
#include "game/staticdata/json/Serializer.h"
#include "runtime/base/Crypto.h"

namespace kelvos {

namespace {

constexpr const char* UNKNOWN = "u";
constexpr const char* CLIENT_VERSION = "7.8.1.253";
constexpr const char* APPLICATION_NAME = "kelvos";

// The kinds of record that the converter knows; the numbers are kept for what reads them elsewhere.
const std::unordered_map<std::string, int32_t>& KnownTags() {
    static const std::unordered_map<std::string, int32_t> tags = {
        {BILog::TAG_AUTHORIZATION, 0}, {BILog::TAG_LOG_IN, 1},       {BILog::TAG_USER_INFO, 2},
        {BILog::TAG_PLAYER_INFO, 3},   {BILog::TAG_DEVICE_INFO, 4},  {BILog::TAG_GAME_ACTION, 5},
        {BILog::TAG_STEP_TIMING, 6},   {BILog::TAG_GEO, 7},          {BILog::TAG_PERFORMANCE, 8},
        {BILog::TAG_ERROR, 9},         {BILog::TAG_SEND_MESSAGE, 10}};
    return tags;
}

// What goes into t1 to t6 of an action, by tag; a name in angle brackets is worked out, any other is a key.
struct ActionColumns {
    const char* columns[6];
};

// Needs an entry for each tag that CreateWWWDataFromBILog sends as an action, because
// WriteActionProperties looks the tag up with at(), which throws when it is absent. A leading "="
// marks fixed text: "=error" in third place writes "error" as t3.
const std::unordered_map<std::string, ActionColumns>& ActionTags() {
    static const std::unordered_map<std::string, ActionColumns> tags = {
        {BILog::TAG_AUTHORIZATION,
         {{"<faction>", "<planet>", "=authorization", BILog::PARAM_TYPE, BILog::PARAM_STEP, "<squad>"}}},
        {BILog::TAG_LOG_IN,
         {{"<faction>", BILog::PARAM_APP, "=clicked_link", BILog::PARAM_IS_NEW_USER, BILog::PARAM_LOG_APP,
           BILog::PARAM_TRACKING_CODE}}},
        {BILog::TAG_GAME_ACTION,
         {{"<faction>", "<planet>", BILog::PARAM_CONTEXT, BILog::PARAM_ACTION, BILog::PARAM_MESSAGE, "<squad>"}}},
        {BILog::TAG_PERFORMANCE,
         {{"<faction>", BILog::PARAM_TIME_SINCE_START, "=performance", BILog::PARAM_FPS, BILog::PARAM_MEMORY_USED,
           BILog::PARAM_DISPLAY_STATE}}},
        {BILog::TAG_ERROR,
         {{"<faction>", "<planet>", "=error", BILog::PARAM_CONTEXT, BILog::PARAM_REASON, BILog::PARAM_MESSAGE}}},
        {BILog::TAG_SEND_MESSAGE,
         {{"<faction>", BILog::PARAM_TRACKING_CODE, "=send_message", BILog::PARAM_SEND_TIMESTAMP,
           BILog::PARAM_TARGET_USER_ID, BILog::PARAM_NUM_SENT}}},
    };
    return tags;
}

// Joins the faction and the highest headquarters level with a bar. The level is -1 while the map
// is not there, and without a player the whole reads "u|-1".
std::string FactionAndLevel() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    if (!player) {
        return Concat(UNKNOWN, "|", -1);
    }
    return Concat(ToString(player->Faction()), "|", player->Map ? player->Map->FindHighestHqLevel() : -1);
}

std::string Planet() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    return player ? player->PlanetId() : UNKNOWN;
}

// Both halves may be empty, but the bar stays, so a reader can split on it: a battle b7 without a
// squad gives "|b7", and neither gives "|".
std::string SquadAndBattle() {
    std::string squadId;
    if (const SquadController* squads = Service::SquadController) {
        if (const Squad* squad = squads->StateManager->GetCurrentSquad()) {
            squadId = squad->SquadID;
        }
    }
    std::string battleUid;
    if (const BattleController* combat = Service::CombatController) {
        if (const CurrentBattle* battle = combat->GetCurrentBattle()) {
            battleUid = battle->BattleUid;
        }
    }
    return Concat(squadId, "|", battleUid);
}

void AddBlock(Serializer& document, std::string_view key,
              const std::optional<OrderedMap<std::string, std::string>>& block) {
    // A block that is not made yet is written as an explicit null, so its key still appears in the
    // document.
    if (!block) {
        document.AddNull(key);
        return;
    }
    document.AddNested(key, [&] {
        for (const auto& [name, value] : *block) {
            document.AddString(name, value);
        }
    });
}

}  // namespace

Event2LogCreator::Event2LogCreator(std::string primaryURL, std::string secondaryNoProxyURL)
    : primaryURL(std::move(primaryURL)), secondaryNoProxyURL(std::move(secondaryNoProxyURL)) {}

// Counts for records converted from now on. A post already made holds its own copy of the address.
void Event2LogCreator::SetURL(std::string primary, std::string secondary) {
    primaryURL = std::move(primary);
    secondaryNoProxyURL = std::move(secondary);
}

// Keeps two cases apart: a key that is absent reads as "u", while a key stored without a value
// comes back as nothing. It may only be called while paramDict points at a record.
std::optional<std::string> Event2LogCreator::Param(const std::string& key) const {
    const auto found = paramDict->find(key);
    if (found == paramDict->end()) {
        return UNKNOWN;
    }
    // Undoes the escaping of BILog::AddParam, so the document carries the original text.
    return found->second ? std::optional(Text::UrlUnescape(*found->second)) : std::nullopt;
}

Ref<BILogData> Event2LogCreator::CreateWWWDataFromBILog(const BILog& log) {
    // Without a server connection the event is stamped 0. The one reading serves both time fields,
    // so they cannot differ.
    const uint32_t serverTime = Service::ServerAPI ? Service::ServerAPI->ServerTime() : 0;
    // Borrowed, not copied: the log must outlive the conversion, and the helpers below read their
    // values through this pointer.
    paramDict = &log.GetParamDict();
    // Param already gives "u" for a missing tag; value_or does the same for a tag stored without a
    // value.
    const std::string tag = Param(BILog::PARAM_TAG).value_or(UNKNOWN);
    const auto known = KnownTags().find(tag);
    // User, player and device info and geo are known kinds, yet they are held back here along with
    // unknown tags.
    const bool sent = known != KnownTags().end() && tag != BILog::TAG_USER_INFO && tag != BILog::TAG_PLAYER_INFO &&
                      tag != BILog::TAG_DEVICE_INFO && tag != BILog::TAG_GEO;
    if (!sent) {
        return nullptr;
    }

    Serializer event = Serializer::Start();
    std::string eventName;
    if (tag == BILog::TAG_STEP_TIMING) {
        // The properties are written before the sequence number is taken, so a timing that is
        // dropped leaves no gap in the numbering.
        if (!WriteTimingProperties(event)) {
            return nullptr;
        }
        eventName = "timing";
    } else {
        WriteActionProperties(event, tag);
        eventName = "action";
    }
    // The app block doubles as the sign that the setup is complete. While it is unset, each event
    // that is sent tries the setup again.
    if (!app) {
        SetupSantardizedData();
    }

    Serializer document = Serializer::Start();
    AddBlock(document, "app", app);
    AddBlock(document, "session", session);
    AddBlock(document, "guest", guest);
    AddBlock(document, "device", device);
    // The properties are closed and turned into text first, since they are nested as finished JSON
    // in the event object.
    const std::string properties = event.End().ToString();
    // The sequence number is read before it is raised, so the first event of a converter carries 0
    // and the next 1. The fresh GUID tells apart events that are otherwise alike.
    const std::string eventObject = Serializer::Start()
                                        .AddString("s", "mc")
                                        .AddString("of", "1")
                                        .AddUInt("lts", serverTime)
                                        .AddUInt("ts", serverTime)
                                        .AddString("id", Crypto::NewGuid())
                                        .AddInt("sn", logSequenceNumber++)
                                        .Add("event_prop", properties)
                                        .AddString("n", eventName)
                                        .End()
                                        .ToString();
    // The collector gets a list even for a single event, in the form [{"event":{...}}], put
    // together as text.
    document.Add("events", Concat("[", Serializer::Start().Add("event", eventObject).End().ToString(), "]"));
    paramDict = nullptr;

    const Ref<BILogData> data = New<BILogData>();
    data->url = log.UseSecondaryUrl ? secondaryNoProxyURL : primaryURL;
    data->postData = document.End().ToString();
    data->headers = headers;
    return data;
}

// Fills t1 to t6 in table order. For an error, t1 is faction and level, t2 the planet, t3 the word
// "error", and t4 to t6 are the record's context, reason and message.
void Event2LogCreator::WriteActionProperties(Serializer& event, const std::string& tag) const {
    const ActionColumns& columns = ActionTags().at(tag);
    for (size_t i = 0; i < std::size(columns.columns); ++i) {
        const std::string_view column = columns.columns[i];
        // The index starts at 0 and the column names at 1.
        const std::string name = Concat("t", i + 1);
        std::optional<std::string> value;
        if (column == "<faction>") {
            value = FactionAndLevel();
        } else if (column == "<planet>") {
            value = Planet();
        } else if (column == "<squad>") {
            value = SquadAndBattle();
        } else if (column.starts_with('=')) {
            value = std::string(column.substr(1));
        } else {
            // No marker matched, so the column is a parameter key. It may yield nothing, which is
            // why the value is optional up to the write.
            value = Param(std::string(column));
        }
        event.AddOptionalString(name, value);
    }
}

// Returns false before writing anything when the time is below 1 ms. A record without the time
// reads as "u", which is no number and so counts as 0: it is dropped like a measured 0, while 1 is
// kept.
bool Event2LogCreator::WriteTimingProperties(Serializer& event) const {
    const std::optional<std::string> pathName = Param(BILog::PARAM_PATH_NAME);
    const std::optional<int64_t> elapsed = ParseInt64(Param(BILog::PARAM_ELAPSED_TIME_MS).value_or(""));
    const int64_t milliseconds = elapsed.value_or(0);
    if (milliseconds < 1) {
        return false;
    }
    // An empty path name becomes "u" just as a missing one does, so pn always has text.
    event.AddOptionalString("c", Param(BILog::PARAM_CONTEXT))
        .AddOptionalString("l", Param(BILog::PARAM_LOCATION))
        .AddString("pn", pathName && !pathName->empty() ? *pathName : UNKNOWN)
        .AddLong("etms", milliseconds)
        .AddInt("r", 1);
    return true;
}

void Event2LogCreator::SetupSantardizedData() {
    // The setup can run more than once before it completes, and appending without clearing would
    // double the headers.
    headers->clear();
    headers->emplace_back("Authorization", BuildSecrets::GetSecretValue("ANALYTICS_COLLECTOR_CREDENTIAL"));
    headers->emplace_back("Content-Type", "application/json");

    const CurrentPlayer* player = Service::CurrentPlayer;
    // Before the player is loaded the id comes from the stored credentials, and "u" stands in if
    // that is empty too.
    std::string playerId = player ? player->PlayerId : PlayerCredentials::PlayerId();
    guest = OrderedMap<std::string, std::string>{{"ply", playerId.empty() ? UNKNOWN : playerId}};

    const EnvironmentController* environment = Service::EnvironmentController;
    // Leaves app unset, so this event goes out with the headers and the guest block only, and the
    // next one tries again.
    if (!environment || !Service::ServerAPI) {
        return;
    }
    // From here on no step may return early: once app is set the setup is not run again, so
    // session and device have to be filled in the same pass.
    app = OrderedMap<std::string, std::string>{{"p", environment->GetPlatform()},
                                               {"v", CLIENT_VERSION},
                                               {"llv", LOGGING_FORMAT_VERSION},
                                               {"n", APPLICATION_NAME}};
    session =
        OrderedMap<std::string, std::string>{{"lo", environment->GetLocale()}, {"id", Service::ServerAPI->SessionId}};
    device = OrderedMap<std::string, std::string>{{"mo", environment->GetModel()},
                                                  {"ov", environment->GetOSVersion()},
                                                  {"idt", environment->GetDeviceIdType()},
                                                  {"id", environment->GetDeviceIDForEvent2()},
                                                  {"ua", environment->GetOSDescription()},
                                                  {"m", environment->GetMachine()},
                                                  {"o", environment->GetOS()}};
}

}  // namespace kelvos
