/*
 * Fills the news feed entries from three sources: sheet rows, server messages and the player's
 * battles. Rows pass through ReadRow, which reads the time window. A server message enters at
 * CreateFromServerObject, which turns a read error into a warning and null, while
 * ReadServerMessage does the work and builds the uid on the way. Battle transmissions get their
 * list and medal total from InitBattleData.
 */
#include "game/staticdata/records/events/NewsFeedRecords.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleParticipant.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/CellReaders.h"
#include "game/staticdata/sheets/Row.h"

namespace kelvos {

namespace {

const std::string& RequireMessageText(const Json& value) {
    // Null is let through, but a number or an object throws, which makes CreateFromServerObject
    // drop the whole message.
    if (!value.IsString() && !value.IsNull()) {
        throw JsonReadError("Expected a text");
    }
    return value.AsString();
}

// Converts the ratings to medals before and after the battle and subtracts, so the result is in
// medals and not in rating points: 120 before and 112 after gives -8. The battle and its defender
// must not be null.
int32_t DefenderMedalChange(const BattleEntry* battle) {
    const BattleParticipant* defender = battle->Defender;
    const int32_t before = GameUtils::CalcuateMedals(defender->AttackRating, defender->DefenseRating);
    const int32_t after = GameUtils::CalcuateMedals(defender->AttackRating + defender->AttackRatingDelta,
                                                    defender->DefenseRating + defender->DefenseRatingDelta);
    return after - before;
}

}  // namespace

void TransmissionVO::ReadRow(const Row& row) {
    const std::string source = "TransmissionVO:: Transmission Telvane CMS";
    const auto window = CellReaders::ReadDateWindow(row, source, source + " Start Date Not Specified For: " + Uid());
    SetStartTime(window.start);
    SetEndTime(window.end);
}

TransmissionVO* TransmissionVO::CreateFromServerObject(const Json& data) {
    try {
        // Called only for its type check; the result is not used.
        data.AsObject();
        TransmissionVO* transmission = New<TransmissionVO>();
        transmission->ReadServerMessage(data);
        return transmission;
    } catch (const JsonReadError& error) {
        Service::Logger->WarnFormat("Skipping a malformed news feed message: {0}", error.what());
        return nullptr;
    }
}

// The message has no id of its own, so its uid is made of whatever tells it from others.
void TransmissionVO::ReadServerMessage(const Json& message) {
    std::string uid;
    // Appends the raw text to the uid and returns a copy of it. The order of these calls is
    // therefore part of the uid, which has no separators: an event type "A" and a level "7" begin
    // it with "A7". Squad names go in before they are unescaped.
    const auto takeText = [&](std::string_view key) {
        const std::string& text = RequireMessageText(message[key]);
        uid += text;
        return text;
    };
    const auto takeScore = [&](std::string_view key) {
        const int32_t score = message[key].ToInt();
        // A score of 0 that was sent adds "0" to the uid, while an absent key adds nothing.
        uid += message.Has(key) ? std::to_string(score) : std::string();
        return score;
    };

    SetStartTime(message["postingDate"].ToInt());
    SetEndTime(CellReaders::NEVER_ENDS);
    SetType(StringUtils::ParseEnum<TransmissionType>(takeText("eventType")));
    // A tier marks the end of a conflict; without one the button carries the level and no call to
    // action is set here.
    if (message.Has("tier")) {
        SetBtn1Data(takeText("tier"));
        SetCallToAction(CONFLICT_ACTION_TYPE, CONFLICT_PRIORITY);
    } else {
        SetBtn1Data(takeText("level"));
    }
    if (const Json* prestige = message.Find("prestige")) {
        SetPrestige(prestige->AsBool());
        uid += prestige->ToText();
    }
    SetTransData(takeText("uid"));
    SetEmpireSquadName(Text::UrlUnescape(takeText("empireName")));
    SetEmpireScore(takeScore("empireScore"));
    SetRovuzSquadName(Text::UrlUnescape(takeText("rovuzName")));
    SetRovuzScore(takeScore("rovuzScore"));
    // The string is moved away here, so takeText and takeScore must not be used below this line.
    SetUid(std::move(uid));

    if (Type() == TransmissionType::WarPreparation || Type() == TransmissionType::WarStart ||
        Type() == TransmissionType::WarEnded) {
        SetCallToAction(WAR_BOARD_CTA, SQUAD_WAR_PRIORITY);
    }
    SetCurrentSquadName(Text::UrlUnescape(RequireMessageText(message["guildName"])));
    if (const Json* level = message.Find("guildLevel")) {
        SetSquadLevel(level->ToInt());
        SetCallToAction(SQUAD_LEVELUP_CTA, SQUAD_LEVEL_UP_PRIORITY);
    }
    // Comes last because each call to action replaces the one before: a message with both a tier
    // and a crate ends with the crate's action and priority 5.
    if (const Json* crate = message.Find("crateId")) {
        SetCrateId(RequireMessageText(*crate));
        SetCallToAction(DAILY_CRATE_REWARD_CTA, DAILY_CRATE_REWARD_PRIORITY);
    }
}

void TransmissionVO::SetCallToAction(const char* action, int32_t priority) {
    SetBtn1Action(action);
    SetPriority(priority);
}

// Replaces the earlier battles and total instead of adding to them. An empty list gives a total of
// 0.
void TransmissionVO::InitBattleData(const std::vector<BattleEntry*>& battles) {
    SetAttackerData(ToRefs(battles));
    SetPriority(BATTLE_PRIORITY);
    int32_t medalChange = 0;
    for (const BattleEntry* battle : battles) {
        medalChange += DefenderMedalChange(battle);
    }
    SetTotalPvpRatingDelta(medalChange);
}

// Drops the battle list only; the priority and the medal total stay as they were.
void TransmissionVO::ResetAttackerData() {
    SetAttackerData({});
}

void CommandCenterVO::ReadRow(const Row& row) {
    const auto window =
        CellReaders::ReadDateWindow(row, "CommandCenter VO", "CommandCenter VO Start Date Not Specified");
    SetStartTime(window.start);
    SetEndTime(window.end);
    SetAudienceConditions(CellReaders::ReadAudienceConditions(row));
}

// Only the window is read here, as the texts and buttons are columns of the base class.
void DevNoteEntryVO::ReadRow(const Row& row) {
    const auto window = CellReaders::ReadDateWindow(row, "DevNoteEntry VO", "DevNoteEntry VO Start Date Not Specified");
    SetStartTime(window.start);
    SetEndTime(window.end);
}

}  // namespace kelvos
