#include "server/NewsActions.h"
#include "game/server/ServerActions.h"
#include "server/EventActions.h"
#include "server/StoreActions.h"
#include "server/Wire.h"

namespace kelvos::server {

namespace {

constexpr size_t MOST_MESSAGES_KEPT = 50;
// The client splits a squad change's subject at this character into the texts that it shows.
constexpr char SUBJECT_SEPARATOR = '\\';

Document& ListOfModel(Document& model, const char* name) {
    Document& list = model[name];
    if (!list.is_array()) {
        list = Document::array();
    }
    return list;
}

// The client knows a message by these values run together; two that agree in them are one to it, and the second
// would be refused there as a repeat.
std::string IdentityOf(const Document& message) {
    std::string identity = OptionalTextIn(message, "eventType");
    identity += message.contains("tier") ? OptionalTextIn(message, "tier") : OptionalTextIn(message, "level");
    if (const Document& prestige = MemberOf(message, "prestige"); prestige.is_boolean()) {
        identity += prestige.get<bool>() ? "True" : "False";
    }
    identity += OptionalTextIn(message, "uid");
    for (const char* side : {"empire", "rovuz"}) {
        identity += OptionalTextIn(message, Concat(side, "Name"));
        if (const Document& score = MemberOf(message, Concat(side, "Score")); score.is_number_integer()) {
            identity += std::to_string(score.get<int64_t>());
        }
    }
    return identity;
}

// A name that goes into a squad change's subject, which the separator would cut in two.
std::string SubjectPart(std::string text) {
    std::ranges::replace(text, SUBJECT_SEPARATOR, '/');
    return text;
}

}  // namespace

namespace news_actions {

// Every entry that the news feed's command center may feature; the client keeps those of its dates and audience.
void GetCommandCenterEntries(ActionCall& call) {
    call.result = Document::array();
    for (const auto& [uid, row] : call.rules.RowsOf("CommandCenterEntries")) {
        call.result.push_back(uid);
    }
}

// The messages that the world made for the player, newest last.
void GetEventMessages(ActionCall& call) {
    event_actions::TellEndedConflicts(call);
    call.result = ListOfModel(call.base.model, "telvaneMessages");
}

void PostEventMessage(Document& model, Document message) {
    Document& messages = ListOfModel(model, "telvaneMessages");
    const std::string identity = IdentityOf(message);
    EraseItems(messages, [&](const Document& kept) { return IdentityOf(kept) == identity; });
    // In the order of their dates, so that the oldest are the first to go.
    const int64_t date = NumberIn(message, "postingDate");
    const auto later = std::ranges::find_if(messages, [date](const Document& kept) {
        return MemberOf(kept, "postingDate").is_number_integer() && kept["postingDate"].get<int64_t>() > date;
    });
    messages.insert(later, std::move(message));
    if (messages.size() > MOST_MESSAGES_KEPT) {
        messages.erase(messages.begin(),
                       messages.begin() + static_cast<ptrdiff_t>(messages.size() - MOST_MESSAGES_KEPT));
    }
}

void PostEventMessageTo(World& world, const std::string& playerId, Document message) {
    if (!world.HasPlayer(playerId) || world.IsResident(playerId)) {
        return;
    }
    Document player = world.Player(playerId);
    PostEventMessage(player["playerModel"], std::move(message));
    world.SavePlayer(playerId, player);
}

void PostEventMessageTo(ActionCall& call, const std::string& playerId, Document message) {
    if (playerId != call.playerId) {
        PostEventMessageTo(call.world, playerId, std::move(message));
    } else if (!call.world.IsResident(playerId)) {
        PostEventMessage(call.base.model, std::move(message));
    }
}

Document ConflictEndMessage(int64_t time, const std::string& conflictUid, const std::string& tierUid) {
    return {{"postingDate", time}, {"eventType", "Conflict"}, {"tier", tierUid}, {"uid", conflictUid}};
}

Document WarMessage(const char* eventType, int64_t time, const std::string& warId, const WarScore& empire,
                    const WarScore& rovuz) {
    return {{"postingDate", time},
            {"eventType", eventType},
            {"uid", warId},
            {"empireName", Text::UrlEscape(empire.squadName)},
            {"empireScore", empire.score},
            {"rovuzName", Text::UrlEscape(rovuz.squadName)},
            {"rovuzScore", rovuz.score}};
}

Document SquadLevelMessage(int64_t time, const SquadRecord& squad, int64_t level) {
    return {{"postingDate", time},
            {"eventType", "GuildLevelUp"},
            {"level", std::to_string(level)},
            {"uid", squad.id},
            {"guildName", Text::UrlEscape(squad.name)},
            {"guildLevel", level}};
}

Document SquadChangeMessage(int64_t time, const std::string& acceptorName, const std::string& squadName) {
    return {{"postingDate", time},
            {"eventType", "SquadChange"},
            {"uid", Concat(SubjectPart(acceptorName), SUBJECT_SEPARATOR, SubjectPart(squadName))}};
}

Document ResearchMessage(int64_t time, const LevelRule& researched) {
    return {{"postingDate", time},
            {"eventType", "Research"},
            {"level", std::to_string(researched.level)},
            {"prestige", researched.isPrestige},
            {"uid", researched.uid}};
}

Document UpgradeMessage(int64_t time, const BuildingRule& upgraded) {
    if (upgraded.type == BuildingType::HQ) {
        return {{"postingDate", time},
                {"eventType", "HqUpgrade"},
                {"level", std::to_string(upgraded.level)},
                {"prestige", upgraded.isPrestige}};
    }
    if (upgraded.type == BuildingType::NavigationCenter) {
        return {
            {"postingDate", time}, {"eventType", "NavigationCenterUpgrade"}, {"level", std::to_string(upgraded.level)}};
    }
    return nullptr;
}

// A limited-time reward of the news feed, claimed once.
void ClaimReward(ActionCall& call) {
    const std::string uid = TextIn(call.args, "uid");
    if (TextIn(call.args, "rewardContext").empty()) {
        throw Refusal("a reward of the news feed is claimed from an entry");
    }
    const Document* reward = call.rules.RowOf("LimitedTimeRewards", uid);
    if (!reward || !call.rules.RowOf("RewardData", TextIn(*reward, "rewardData"))) {
        throw Refusal("there is no such reward in the news feed");
    }
    Document& claimed = ListOfModel(call.base.model, "telvaneRewards");
    if (std::ranges::find(claimed, Document(uid)) != claimed.end()) {
        throw Refusal("that reward was claimed already");
    }
    // The client keeps what the reward brings in its prize inventory, from which the player takes it later.
    claimed.push_back(uid);
    store_actions::AddRewardPrizes(call, TextIn(*reward, "rewardData"));
}

std::span<const ActionRow> Rows() {
    static constexpr ActionRow ROWS[] = {
        // Asked with the transmissions as the player's squad changes, wherever he is: the entries are the content's,
        // and the question hands nothing over.
        {ServerAction::PLAYER_TELVANE_GET_COMMAND_CENTER_ENTRY, GetCommandCenterEntries, ActionRow::AWAY_FROM_HOME},
        // The game asks for its transmissions wherever the player is, a scouted war base among the places.
        {ServerAction::PLAYER_TELVANE_GET_EVENT_MESSAGE, GetEventMessages, ActionRow::SENT_ANYWHERE},
        {ServerAction::PLAYER_TELVANE_CLAIM_REWARD, ClaimReward},
    };
    return ROWS;
}

}  // namespace news_actions

}  // namespace kelvos::server
