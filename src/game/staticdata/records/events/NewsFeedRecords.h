/*
 * Declares the entries of the news feed and the characters who speak in it. The shared base holds
 * texts, two buttons and a time window, and the derived records add what their own source
 * supplies. A transmission is filled in one of three ways, by ReadRow, CreateFromServerObject or
 * InitBattleData, and which of its fields mean anything depends on that way.
 */
#pragma once

#include "game/player/values/ValueHolders.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/StaticRecord.h"

namespace kelvos {

class BattleEntry;
class Json;
class Row;

// What the entries of the news feed share. Titles, bodies and button labels are string ids.
class NewsFeedEntryVO : public StaticRecord, public virtual ITimestamped, public virtual ICallToAction {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, TitleText, "titleText");
    KELVOS_COLUMN(std::string, BodyText, "bodyText");
    KELVOS_COLUMN(std::string, Image, "image");
    // No column fills the window. Each derived record sets both ends while it is read, and a new
    // kind of entry must do so too.
    KELVOS_VALUE(int32_t, StartTime);
    KELVOS_VALUE(int32_t, EndTime);
    KELVOS_COLUMN(std::string, Btn1, "btn1");
    // Server messages overwrite this through SetCallToAction, using one of the action constants of
    // TransmissionVO.
    KELVOS_COLUMN(std::string, Btn1Action, "btn1action");
    KELVOS_COLUMN(std::string, Btn1Data, "btn1data");
    KELVOS_COLUMN(std::string, Btn2, "btn2");
    KELVOS_COLUMN(std::string, Btn2Action, "btn2action");
    KELVOS_COLUMN(std::string, Btn2Data, "btn2data");
};

// A message spoken by a character: from a sheet, from the server, or about the player's defences.
class TransmissionVO final : public NewsFeedEntryVO {
public:
    using NewsFeedEntryVO::NewsFeedEntryVO;

    // The values rank the kinds of transmission against each other, so a new kind has to be placed
    // among them and not just given the next free number.
    static constexpr int32_t DEFAULT_PRIORITY = 0;
    static constexpr int32_t BATTLE_PRIORITY = 1;
    static constexpr int32_t SQUAD_LEVEL_UP_PRIORITY = 2;
    static constexpr int32_t CONFLICT_PRIORITY = 3;
    static constexpr int32_t SQUAD_WAR_PRIORITY = 4;
    static constexpr int32_t DAILY_CRATE_REWARD_PRIORITY = 5;
    static constexpr const char* CONFLICT_ACTION_TYPE = "conflictEnd";
    static constexpr const char* WAR_BOARD_CTA = "gotowarboard";
    static constexpr const char* SQUAD_LEVELUP_CTA = "squadlevelup";
    static constexpr const char* DAILY_CRATE_REWARD_CTA = "dailycratereward";

    // Null, with a warning, for a malformed message.
    static TransmissionVO* CreateFromServerObject(const Json& data);

    KELVOS_COLUMN(FactionType, Faction, "faction");
    KELVOS_COLUMN(std::string, CharacterID, "npc");
    KELVOS_COLUMN(TransmissionType, Type, "transType");
    // Not a column, and ReadRow leaves it alone. Server messages get it together with their
    // action, and battles get BATTLE_PRIORITY.
    KELVOS_VALUE(int32_t, Priority);

    // Only in messages from the server.
    KELVOS_VALUE(std::string, TransData);
    // Set only if the message has the key, so false can also mean that nothing was sent.
    KELVOS_VALUE(bool, Prestige);
    KELVOS_VALUE(std::string, CurrentSquadName);
    KELVOS_VALUE(int32_t, SquadLevel);
    KELVOS_VALUE(std::string, CrateId);
    KELVOS_VALUE(std::string, EmpireSquadName);
    KELVOS_VALUE(std::string, RovuzSquadName);
    KELVOS_VALUE(int32_t, EmpireScore);
    KELVOS_VALUE(int32_t, RovuzScore);

    // Only in battle transmissions.
    KELVOS_VALUE(std::vector<Ref<BattleEntry>>, AttackerData);
    // Sum of the defender's medal changes over the battles, negative if medals were lost overall:
    // -8 and +3 give -5.
    KELVOS_VALUE(int32_t, TotalPvpRatingDelta);
    void InitBattleData(const std::vector<BattleEntry*>& battles);
    void ResetAttackerData();

protected:
    void ReadRow(const Row& row) override;

private:
    // Throws JsonReadError on a value of the wrong kind, possibly with the record half filled, so
    // it is called through CreateFromServerObject, which then returns null.
    void ReadServerMessage(const Json& message);
    // Sets the first button's action and the priority together so that they cannot disagree; the
    // last call wins.
    void SetCallToAction(const char* action, int32_t priority);
};

// A promotion or an announcement in the command-center tab.
class CommandCenterVO final : public NewsFeedEntryVO {
public:
    using NewsFeedEntryVO::NewsFeedEntryVO;

    KELVOS_COLUMN(int32_t, Layout, "layout");
    KELVOS_COLUMN(int32_t, Priority, "priority");
    KELVOS_COLUMN(float, CarouselAutoSwipe, "carouselAutoSwipe");
    // Parsed by ReadRow, after the window.
    KELVOS_VALUE(std::vector<AudienceCondition>, AudienceConditions);
    KELVOS_COLUMN(bool, IsPromo, "isPromo");

protected:
    void ReadRow(const Row& row) override;
};

// An entry of the developer-notes tab.
class DevNoteEntryVO final : public NewsFeedEntryVO {
public:
    using NewsFeedEntryVO::NewsFeedEntryVO;

protected:
    void ReadRow(const Row& row) override;
};

// Somebody who speaks transmissions.
class TransmissionCharacterVO final : public StaticRecord {
public:
    using StaticRecord::StaticRecord;

    KELVOS_COLUMN(std::string, PlanetId, "planetId");
    KELVOS_COLUMN(std::string, CharacterName, "characterName");
    KELVOS_COLUMN(std::string, CharacterId, "characterId");
    KELVOS_COLUMN(std::string, Image, "image");
    KELVOS_COLUMN(FactionType, Faction, "faction");
};

}  // namespace kelvos
