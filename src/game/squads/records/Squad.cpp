/*
 * Fills squads and what belongs to them from JSON whose shape differs with the source: a full
 * answer, a leaderboard row, a featured entry or the login. The small readers at the top change a
 * field only when a usable value arrives, so partial answers add up in one Squad object. Counts
 * depend on order: the member list is read before the member count, and that before the active
 * count, which it limits. Perks can also change one at a time, through the two update methods of
 * SquadPerks.
 */
#include "game/squads/records/Squad.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/galaxy/Planet.h"
#include "game/player/GameConstants.h"
#include "game/player/ModelReading.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/events/PerkRecords.h"

namespace kelvos {
namespace {

// Squad data comes from many services and from other players; a value of the wrong kind keeps the old one, and
// the rest of the record is read.
bool ReadSquadText(const Json& obj, std::string_view key, std::string& target) {
    // A null passes as text, while a missing key or another kind returns false and leaves the
    // target alone.
    const Json* member = obj.Find(key);
    if (!member || (!member->IsString() && !member->IsNull())) {
        return false;
    }
    target = member->AsString();
    return true;
}

bool ReadSquadBool(const Json& obj, std::string_view key, bool& target) {
    const Json* member = obj.Find(key);
    if (!member) {
        return false;
    }
    // The flag may come as a real boolean or as text that ParseBool understands.
    const std::optional<bool> flag = member->IsBool() ? std::optional(member->AsBool()) : ParseBool(member->AsString());
    if (!flag) {
        return false;
    }
    target = *flag;
    return true;
}

void ReadSquadSymbol(const Json& obj, std::string_view key, std::string& symbol) {
    // The default symbol replaces only an empty one that was just read; without the key the
    // earlier symbol stays.
    if (ReadSquadText(obj, key, symbol) && symbol.empty()) {
        symbol = Squad::DEFAULT_SQUAD_SYMBOL;
    }
}

// A null or a number that does not convert keeps the old value.
template <class Number>
bool ReadSquadNumber(const Json& obj, std::string_view key, Number& target) {
    // The value is parsed as 64 bits wide and then checked against the field's own type. So
    // 3000000000 is taken for an unsigned 32-bit date but refused for a signed 32-bit score, and
    // -1 is refused for the date, instead of being cut to a wrong value.
    const std::optional<int64_t> number = ParseInt64(obj[key].AsString());
    if (!number || !std::in_range<Number>(*number)) {
        return false;
    }
    target = static_cast<Number>(*number);
    return true;
}

template <class E>
void ReadSquadEnum(const Json& obj, std::string_view key, E& target) {
    if (const Json* member = obj.Find(key); member && (member->IsString() || member->IsNull())) {
        target = StringUtils::ParseEnum<E>(member->AsString());
    }
}

// Each member that is a number; the others add nothing.
template <class Map>
void ReadSquadNumbers(const Json& obj, Map& target) {
    // Adds to the map or overwrites in it but removes nothing, so a caller that wants old keys
    // gone must clear it first, as SquadPerks does.
    for (const auto& [key, value] : obj.Members()) {
        if (const std::optional<int32_t> number = ParseInt(value.AsString())) {
            target[key] = *number;
        }
    }
}

template <class Record>
void SortSquadRecords(std::vector<Ref<Record>>& records) {
    // CompareTo is negative when its own record belongs in front: for scores 500 and 300 it gives
    // 300 - 500 = -200, so 500 comes first. Being stable, the sort keeps records that compare
    // equal in the order in which they were sent.
    std::ranges::stable_sort(records, [](const Record* a, const Record* b) { return a->CompareTo(b) < 0; });
}

}  // namespace

void SquadMember::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    ReadSquadText(obj, "name", MemberName);
    ReadSquadText(obj, "playerId", MemberID);
    ReadSquadText(obj, "planet", Planet);
    // Both flags start as false on each reading, so a flag that is not sent takes the role away.
    // Ownership wins when both are set.
    bool isOwner = false;
    bool isOfficer = false;
    ReadSquadBool(obj, "isOwner", isOwner);
    ReadSquadBool(obj, "isOfficer", isOfficer);
    if (isOwner) {
        Role = SquadRole::Owner;
    } else {
        Role = isOfficer ? SquadRole::Officer : SquadRole::Member;
    }
    ReadSquadNumber(obj, "score", Score);
    ReadSquadNumber(obj, "joinDate", JoinDate);
    ReadSquadNumber(obj, "entryNotificationId", EntryNotificationId);
    ReadSquadNumber(obj, "lastLoginTime", LastLoginTime);
    ReadSquadNumber(obj, "troopsDonated", TroopsDonated);
    ReadSquadNumber(obj, "reputationInvested", ReputationInvested);
    ReadSquadNumber(obj, "troopsReceived", TroopsReceived);
    ReadSquadNumber(obj, "attacksWon", AttacksWon);
    ReadSquadNumber(obj, "defensesWon", DefensesWon);
    ReadSquadNumber(obj, "warParty", WarParty);
    ReadSquadNumber(obj, "hqLevel", HQLevel);
    ReadSquadNumber(obj, "xp", BaseScore);
    ReadSquadNumbers(obj["tournamentScores"], TournamentScore);
}

void SquadPerks::ToJson(Serializer&) const {
    Service::Logger->Warn("Attempting to inappropriately serialize SquadPerks");
}

void SquadPerks::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    // An object without one of the two maps empties that map, whereas an answer that is no object
    // at all has already returned and changes nothing.
    Available.clear();
    for (const auto& [group, perkUid] : obj["available"].Members()) {
        Available[group] = perkUid.AsString();
    }
    InProgress.clear();
    ReadSquadNumbers(obj["inProgress"], InProgress);
}

SquadPerks* SquadPerks::Default() {
    Available.clear();
    InProgress.clear();
    return this;
}

void SquadPerks::UpdateUnlockedPerk(const std::string& perkUid) {
    // An unlocked perk is no longer being saved up for. Its group, looked up in the static data,
    // is the key under which this tier replaces the one before.
    InProgress.erase(perkUid);
    Available[Service::StaticDataController->Get<PerkVO>(perkUid)->PerkGroup()] = perkUid;
}

void SquadPerks::UpdatePerkInvestedAmt(const std::string& perkUid, int32_t amount) {
    const auto isThisPerk = [&](const auto& unlocked) { return unlocked.second == perkUid; };
    // The amount is the new total and is not added to the old one. If the perk is already the
    // unlocked tier of its group, the amount is ignored, so that a late report does not put it
    // back in progress.
    if (std::none_of(Available.begin(), Available.end(), isThisPerk)) {
        InProgress[perkUid] = amount;
    }
}

void SquadWarHistoryEntry::FromObject(const Json& obj) {
    ReadSquadText(obj, "warId", WarId);
    ReadSquadNumber(obj, "endDate", EndDate);
    ReadSquadNumber(obj, "score", Score);
    ReadSquadNumber(obj, "opponentScore", OpponentScore);
    ReadUrlText(obj, "opponentName", OpponentName);
    ReadSquadSymbol(obj, "opponentIcon", OpponentIcon);
}

int32_t SquadWarHistoryEntry::CompareTo(const SquadWarHistoryEntry* other) const {
    // The dates are unsigned, so they are compared and not subtracted: a difference below zero
    // would wrap round to a large number.
    if (!other || other->EndDate < EndDate) {
        return -1;
    }
    return other->EndDate > EndDate ? 1 : 0;
}

// Perks is created with the squad, because UpdateSquadPerks uses it without a null check. The
// member limit is a default until an answer brings "maxSize".
Squad::Squad(std::string squadId)
    : SquadID(std::move(squadId)), MemberMax(GameConstants::SQUAD_MEMBER_LIMIT), Perks(New<SquadPerks>()) {}

void Squad::FromObject(const Json& obj) {
    if (!obj.IsObject()) {
        return;
    }
    ReadSquadText(obj, "id", SquadID);
    ReadNameAndSymbol(obj);
    ReadUrlText(obj, "description", Description);

    // Here, unlike in the lists, 0 stands for "not ranked this time".
    if (int32_t rank = 0; ReadSquadNumber(obj, "rank", rank) && rank > 0) {
        Rank = rank;
    }
    // The current rank stands in as the best one, and the next line overwrites it if the answer
    // has a usable value.
    HighestRank = Rank;
    ReadSquadNumber(obj, "highestRankAchieved", HighestRank);
    ReadSquadNumber(obj, obj.Has("score") ? "score" : "value", BattleScore);
    ReadSquadText(obj, "currentWarId", CurrentWarId);
    ReadSquadNumber(obj, "warSignUpTime", WarSignUpTime);

    const Json& restrictions = obj["membershipRestrictions"];
    ReadSquadNumber(restrictions, "maxSize", MemberMax);
    ReadEnrollment(restrictions, "minScoreAtEnrollment");

    // The list must come before the count, which gives way to a list that has members, and the
    // count before the active count, which is capped by it.
    DeserializeMemberList(obj["members"]);
    DeserializeMemberCount(obj, "memberCount");
    ReadActiveMemberCount(obj);
    DeserializeWarHistoryList(obj["warHistory"]);
    ReadSquadNumber(obj, "level", Level);
    ReadSquadNumber(obj, "totalRepInvested", TotalRepInvested);
    UpdateSquadPerks(obj["perks"]);
}

void Squad::FromLeaderboardObject(const Json& obj) {
    ReadSquadNumber(obj, "rank", Rank);
    HighestRank = std::min(HighestRank, Rank);
    ReadSquadNumber(obj, "value", BattleScore);

    const Json& details = obj["account"]["dravane"]["data"];
    ReadNameAndSymbol(details);
    ReadListedLevel(details);
    DeserializeMemberCount(details, "memberCount");
    ReadActiveMemberCount(details);
    DeserializeWarHistoryList(details["warHistory"]);
    ReadEnrollment(details["membershipRestrictions"], "minScoreAtEnrollment");
}

void Squad::FromFeaturedObject(const Json& obj) {
    ReadNameAndSymbol(obj);
    ReadEnrollment(obj, "minScore");
    ReadSquadNumber(obj, "score", BattleScore);
    ReadSquadNumber(obj, "rank", Rank);
    // In this list "members" is a number.
    DeserializeMemberCount(obj, "members");
    ReadActiveMemberCount(obj);
    DeserializeWarHistoryList(obj["warHistory"]);
    ReadListedLevel(obj);
}

void Squad::FromLoginObject(const Json& obj) {
    ReadUrlText(obj, "guildName", SquadName);
}

void Squad::UpdateSquadPerks(const Json& obj) {
    // Refills the existing object, so a pointer to the squad's perks stays valid and shows the new
    // content.
    Perks->FromObject(obj);
}

void Squad::UpdateSquadLevel(int32_t level, int32_t totalRepInvested) {
    Level = level;
    TotalRepInvested = totalRepInvested;
}

void Squad::ReadNameAndSymbol(const Json& obj) {
    ReadUrlText(obj, "name", SquadName);
    ReadSquadSymbol(obj, "icon", Symbol);
}

void Squad::ReadEnrollment(const Json& obj, std::string_view minScoreKey) {
    ReadSquadEnum(obj, "faction", Faction);
    ReadSquadNumber(obj, minScoreKey, RequiredTrophies);
    // Without a readable flag the invite type stays as it was, rather than falling back to 0.
    if (bool isOpen = false; ReadSquadBool(obj, "openEnrollment", isOpen)) {
        InviteType = isOpen ? 1 : 0;
    }
}

void Squad::ReadListedLevel(const Json& obj) {
    if (ReadSquadNumber(obj, "level", Level)) {
        // A listed level of 0 or less becomes 1, the level at which a new Squad starts.
        Level = std::max(Level, 1);
    }
}

void Squad::ReadActiveMemberCount(const Json& obj) {
    if (ReadSquadNumber(obj, "activeMemberCount", ActiveMemberCount)) {
        // With 12 members and 15 reported as active, 12 is stored. This uses the member count as
        // it stands, so that has to be read first.
        ActiveMemberCount = std::min(ActiveMemberCount, MemberCount);
    }
}

void Squad::DeserializeMemberCount(const Json& obj, std::string_view key) {
    // A list of members, where there is one, is more recent than the server's count.
    if (ReadSquadNumber(obj, key, MemberCount) && !MemberList.empty()) {
        // With three members in the list and a sent count of 5, the result is 3.
        MemberCount = CountOf(MemberList);
    }
}

void Squad::DeserializeMemberList(const Json& members) {
    MemberList = ReadEach<SquadMember>(members);
    SortSquadRecords(MemberList);
    // An empty array sets the count to 0. Without an array the count is left for
    // DeserializeMemberCount to fill.
    if (members.IsArray()) {
        MemberCount = CountOf(MemberList);
    }
}

void Squad::DeserializeWarHistoryList(const Json& wars) {
    // An answer without wars keeps the history already known; otherwise the new list replaces it
    // whole.
    if (!wars.Items().empty()) {
        WarHistory = ReadEach<SquadWarHistoryEntry>(wars);
        SortSquadRecords(WarHistory);
    }
}

int32_t SquadDonatedTroop::GetTotalAmount() const {
    int32_t total = 0;
    // Amounts are kept per sender, so the total is summed on each call: 3 from one player and 5
    // from another give 8. With no senders it is 0.
    for (const auto& [senderId, amount] : SenderAmounts) {
        total += amount;
    }
    return total;
}

void SquadInvite::FromObject(const Json& obj) {
    ReadIfString(obj, "guildId", SquadId);
    ReadIfString(obj, "senderId", SenderId);
    ReadIfString(obj, "senderName", SenderName);
}

}  // namespace kelvos
