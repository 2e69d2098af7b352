#pragma once

#include "game/staticdata/json/ISerializable.h"
#include "game/staticdata/records/RecordEnums.h"

namespace kelvos {

class GetSquadWarStatusResponse;
class Json;
class Map;
class Serializer;
class SquadDonatedTroop;

KELVOS_ENUM(SquadWarStatusType, PhaseOpen, PhasePrep, PhasePrepGrace, PhaseAction, PhaseActionGrace, PhaseCooldown);

// The index of a side in SquadWarData::Squads.
KELVOS_ENUM(SquadWarSquadType, PLAYER_SQUAD, OPPONENT_SQUAD);

KELVOS_ENUM(SquadWarScoutState, Invalid, AttackAvailable, NotInActionPhase, NoTurnsLeft, NotPatricipantInWar,
            UnderAttack, OpponentHasNoVictoryPointsLeft, DestinationUnavailable);

// One member's standing in a war.
class SquadWarParticipantState final : public Object, public virtual ISerializable {
public:
    std::string SquadMemberName;
    std::string SquadMemberId;
    int32_t TurnsLeft = 0;
    int32_t Score = 0;
    int32_t VictoryPointsLeft = 0;  // for attackers to take
    int32_t HQLevel = 1;
    int32_t AttacksWon = 0;
    int32_t DefensesWon = 0;
    uint32_t DefendingAttackExpirationDate = 0;  // 0 unless under attack

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

// One side of a war.
class SquadWarSquadData final : public Object, public virtual ISerializable {
public:
    std::string SquadId;
    std::string SquadName;
    FactionType Faction = FactionType::Invalid;
    std::vector<Ref<SquadWarParticipantState>> Participants;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

// A base on the war board that gives its holder a buff.
class SquadWarBuffBaseData final : public Object, public virtual ISerializable {
public:
    std::string BuffBaseId;
    std::string OwnerId;  // a squad's; empty while nobody holds it
    int32_t BaseLevel = 0;
    uint32_t AttackExpirationDate = 0;  // 0 unless under attack

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    int32_t GetDisplayBaseLevel() const;
};

// One war: its two sides, its buff bases and the server times of its phases.
class SquadWarData final : public Object {
public:
    std::string WarId;
    std::array<Ref<SquadWarSquadData>, 2> Squads;
    std::vector<Ref<SquadWarBuffBaseData>> BuffBases;
    int32_t StartTimeStamp = 0;
    int32_t PrepGraceStartTimeStamp = 0;
    int32_t PrepEndTimeStamp = 0;
    int32_t ActionGraceStartTimeStamp = 0;
    int32_t ActionEndTimeStamp = 0;
    int32_t CooldownEndTimeStamp = 0;
    bool RewardsProcessed = false;
    // The feed's news up to this message, by its id, is counted in the war as fetched; 0 when the server did not say.
    int64_t LastNotificationId = 0;

    // Whether the feed's message is one that the war as fetched counts already.
    bool Counts(const std::string& notifId) const;

    static SquadWarData* FromStatusResponse(GetSquadWarStatusResponse* response);
};

// A crate that a war has earned the player.
class SquadWarRewardData final : public Object, public virtual ISerializable {
public:
    std::string WarId;
    std::string CrateId;
    uint32_t ExpireDate = 0;
    int32_t RewardHqLevel = 0;

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;
};

// A member's war base, war troops and unclaimed rewards.
class SquadMemberWarData final : public Object, public virtual ISerializable {
public:
    std::string SquadMemberName;
    std::string SquadMemberId;
    int32_t VictoryPointsLeft = 0;
    Ref<Map> BaseMap;
    std::vector<Ref<SquadDonatedTroop>> WarTroops;
    std::vector<Ref<SquadWarRewardData>> WarRewards;  // unexpired when read, latest expiry first

    void ToJson(Serializer&) const override {}
    void FromObject(const Json& obj) override;

    SquadWarRewardData* WarReward() const;
    bool RemoveSquadWarReward();
};

}  // namespace kelvos
