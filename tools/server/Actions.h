#pragma once

#include "server/SaveFolder.h"
#include "server/WorkSchedule.h"
#include "server/World.h"

namespace kelvos::server {

// One command of a known player, with all that its handler may use.
struct ActionCall {
    const Document& args;
    // When the player acted, by his game's clock (`ActedAt`): contracts run on it, and the player's own windows are
    // judged by it, as his game showed them when he acted.
    int64_t time;
    // The server's own clock, for what touches other players or what the server keeps beyond the sender.
    int64_t serverTime;
    const std::string& playerId;
    Document& player;
    SavedBase& base;
    WorkSchedule& schedule;
    const RuleBook& rules;
    const SaveFolder& saves;
    // Scheme and host, as the client addressed the server.
    const std::string& origin;
    // The other players, the residents and the squads.
    World& world;

    // Where the handler leaves its answer, if it has one.
    Document result = {};
    // What the local store's receipts are signed with; empty when the settings have none.
    std::string receiptKey = {};
    // A success of another kind than the plain one. Such an answer is never kept for a resent batch, so a handler
    // that gives one changes nothing.
    ServerConstants::Status status = ServerConstants::STATUS_CODE_SUCCESS;
    // Currencies that the server adds on top of the amounts that the request carries: the client counted those
    // before it knew of the grant, which it adds once the answer comes. A currency that storages hold gets no more
    // than they have room for, as the client grants it.
    std::vector<std::pair<std::string, int64_t>> grantedAfterAmounts = {};
    // What the earlier commands of the same batch added to the storages on top of the amounts that they carried,
    // or without carrying any, such as a verified purchase: the client hears of it only with the batch's answer, so
    // the later requests of the batch still carry the amounts of before, and it is added again where those are
    // taken over.
    std::map<std::string, int64_t> grantedEarlierInBatch = {};
    // What this command adds so, for the later commands of its batch.
    std::map<std::string, int64_t> grantedUnheard = {};
    // Asked before a handler adds a player to the world, whom every world-wide list reads from then on: throws a
    // Refusal once the batch, or the address that sent it, has made the players that it may.
    std::function<void()> allowNewPlayer = {};
};

using ActionHandler = void (*)(ActionCall& call);

// An action as the server serves it: its shared name, its handler and what must hold around it. Each area's file
// ends with its rows, `Rows()` in its namespace; Actions.cpp joins them and the batches read the flags.
struct ActionRow {
    // Allowed before the client has a login time: what its game sends on its way to the login.
    static constexpr uint32_t BEFORE_LOGIN = 1 << 0;
    // Sent while the client's contracts stand still, from the search for an opponent until it is home again: no
    // work is handed over around it.
    static constexpr uint32_t AWAY_FROM_HOME = 1 << 1;
    // Safely run again: its answer is never kept for a resent batch.
    static constexpr uint32_t NEVER_KEPT = 1 << 2;
    // The login: answered with the whole player, read anew, where what that read of the base passed by is logged,
    // and naming what ended while the game was closed.
    static constexpr uint32_t LOGIN = 1 << 3;
    // Served only by an operator's server: this one has no handler for it and answers it as unknown.
    static constexpr uint32_t OPERATOR_ONLY = 1 << 4;

    std::string_view name;
    ActionHandler handler = nullptr;
    uint32_t flags = 0;

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
};

// The row of an action, null for one that has none.
const ActionRow* ActionRowOf(std::string_view action);
// The row of an action that this server serves. Refuses one that has no row, or whose row is an operator's.
const ActionRow& ServedAction(std::string_view action);

// How far behind the server's clock a command's time may be when the command arrives. The game counts the server's
// time 4 s behind the login's time, in whole seconds of the device's clock, which may be a second out against the
// server's; a queued command goes out once the game's whole second is 3 past that in which the oldest queued command
// was queued, so just under 4 s later; and a batch goes out only once the one before it has been answered, where each
// of the two may be sent three times, the transport giving a send up after 30 s without progress.
constexpr int64_t COMMAND_LAG_SECONDS = 4 + 1 + 4 + 2 * 2 * 30;

// The time at which the player acted, from a command's own time: capped by the server's clock and no further behind
// it than a command can lag, so that no command, however its game's clock runs or whoever made it, times anything far
// from the server's clock. A command without a time acted now.
int64_t ActedAt(int64_t commandTime, int64_t serverTime);

// The most stars that one battle can win.
constexpr int64_t MOST_STARS = 3;
// The "relocationStarCount" of a player whose next move to another planet is free: the first navigation center
// gives one, and battles add no stars to it.
constexpr int64_t FREE_RELOCATION = -1;

// The room of the squad buildings of a base, in unit sizes.
int64_t SquadStorageOf(SavedBase& base);
// Takes over the amount of a currency that a request with a checksum carries, as it is after its action, and adds
// what the earlier commands of its batch granted, which the client counted only once it had the batch's answer.
// Answers the amount kept: an answer that tells the client its amount tells this one.
int64_t AdoptAmount(ActionCall& call, const std::string& currency);

// Runs the action between two deliveries of what is due, and takes over the currencies that the client reports.
// Refuses an action that this server does not serve.
void RunAction(const std::string& action, ActionCall& call);

// A new player of a faction starts past the first-time story, with a name and a small working base; one without a
// faction starts in the story.
Document MakeNewPlayer(const RuleBook& rules, const std::string& playerId, const std::string& faction, int64_t time);

namespace session_actions {

std::span<const ActionRow> Rows();

void Login(ActionCall& call);
void GetPlayer(ActionCall& call);
void GetInventory(ActionCall& call);
void GetContent(ActionCall& call);
void SetPreferences(ActionCall& call);
void SetName(ActionCall& call);
void SetFaction(ActionCall& call);
void SetQuest(ActionCall& call);
void CompleteTutorial(ActionCall& call);
void GetPlanetStats(ActionCall& call);
void Relocate(ActionCall& call);
void RegisterDevice(ActionCall& call);
void DeregisterDevice(ActionCall& call);

}  // namespace session_actions

// The account's bases of both sides.
namespace identity_actions {

std::span<const ActionRow> Rows();

void GetIdentity(ActionCall& call);
void SwitchIdentity(ActionCall& call);

}  // namespace identity_actions

namespace base_actions {

std::span<const ActionRow> Rows();

void Construct(ActionCall& call);
void Upgrade(ActionCall& call);
void UpgradeInstantly(ActionCall& call);
void UpgradeAllWalls(ActionCall& call);
void Swap(ActionCall& call);
void Clear(ActionCall& call);
void Capture(ActionCall& call);
void BuyOut(ActionCall& call);
void Cancel(ActionCall& call);
void Move(ActionCall& call);
void MoveMany(ActionCall& call);
void Collect(ActionCall& call);
void CollectAll(ActionCall& call);
void Rearm(ActionCall& call);
void Train(ActionCall& call);
void BuyOutUnits(ActionCall& call);
void CancelUnits(ActionCall& call);
void RemoveUnits(ActionCall& call);
void ResearchUnit(ActionCall& call);
void ResearchEquipment(ActionCall& call);
void ActivateEquipment(ActionCall& call);
void DeactivateEquipment(ActionCall& call);
void Buy(ActionCall& call);
// Notes when the research of each unit's group that was just handed over ended, by which an order of the second in
// which it ended is judged as the game may still see it.
void NoteEndedResearch(ActionCall& call);
// Keeps the buildings of a granted reward for the constructions that the client then tells of.
void NoteRewardedBuildings(ActionCall& call, const Document& reward);

}  // namespace base_actions

namespace store_actions {

std::span<const ActionRow> Rows();

// The player's crates, with the daily crate given when it is due.
Document CrateInventory(ActionCall& call);
void CheckDailyCrate(ActionCall& call);
void BuyCrate(ActionCall& call);
void OpenInventoryCrate(ActionCall& call);
void AwardCrate(ActionCall& call);
void TransferPrize(ActionCall& call);
void GetShardOffers(ActionCall& call);
void BuyShards(ActionCall& call);
void SignReceipt(ActionCall& call);
void VerifyReceipt(ActionCall& call);
void GetOffers(ActionCall& call);
void TriggerOffer(ActionCall& call);
void ReserveOffer(ActionCall& call);
void BuyOffer(ActionCall& call);
void BuyLimitedEditionItem(ActionCall& call);
// A crate put into the player's crate inventory, unopened.
Document AddInventoryCrate(ActionCall& call, const std::string& crateId, const std::string& context);
// A crate given and opened at once, its supplies granted; answers with it as a purchase does.
Document OpenNewCrate(ActionCall& call, const std::string& crateId, const std::string& context);
// What the client keeps of a reward in its prize inventory, kept here too; nothing for a reward that there is not.
void AddRewardPrizes(ActionCall& call, const std::string& rewardUid);

}  // namespace store_actions

namespace news_actions {

std::span<const ActionRow> Rows();

// Every entry that the news feed's command center may feature; the client keeps those of its dates and audience.
void GetCommandCenterEntries(ActionCall& call);
// The messages that the world made for the player, newest last.
void GetEventMessages(ActionCall& call);
// A limited-time reward of the news feed, claimed once.
void ClaimReward(ActionCall& call);
// Keeps a message for the player's news feed, as the client reads them; the oldest go past the last 50. One that
// the client would take for a kept one takes its place.
void PostEventMessage(Document& model, Document message);
// The same for any player of the world; residents read no news. While a batch runs, its own player's document is
// his ActionCall's, which only the second form keeps whole.
void PostEventMessageTo(World& world, const std::string& playerId, Document message);
void PostEventMessageTo(ActionCall& call, const std::string& playerId, Document message);

// The messages of what happens to a player in the world, each with what the feed shows of it. Times are the
// server's, of when it happened.
// The end of a conflict that he took part in, with the tier that he finished in.
Document ConflictEndMessage(int64_t time, const std::string& conflictUid, const std::string& tierUid);
// A squad's side in a war.
struct WarScore {
    std::string squadName;
    int64_t score = 0;
};
// A phase of his squad's war, "WarPreparation", "WarStart" or "WarEnded", with both squads by their sides.
Document WarMessage(const char* eventType, int64_t time, const std::string& warId, const WarScore& empire,
                    const WarScore& rovuz);
Document SquadLevelMessage(int64_t time, const SquadRecord& squad, int64_t level);
// His application to a squad was accepted.
Document SquadChangeMessage(int64_t time, const std::string& acceptorName, const std::string& squadName);
// A unit, a starship or a piece of equipment has reached a level.
Document ResearchMessage(int64_t time, const LevelRule& researched);
// Null for a building whose upgrades the feed does not tell of: only the headquarters' and the navigation center's.
Document UpgradeMessage(int64_t time, const BuildingRule& upgraded);

}  // namespace news_actions

namespace battle_actions {

std::span<const ActionRow> Rows();

enum class BattleSide { Attacker, Defender };

// Whether the player's base stands under a shield at the time, which no search, revenge or resident's attack passes.
bool IsProtected(const Document& player, int64_t time);
void FindTarget(ActionCall& call);
void FindRevengeTarget(ActionCall& call);
void ReleaseTarget(ActionCall& call);
void StartAttack(ActionCall& call);
void SpendUnits(ActionCall& call);
void CompleteAttack(ActionCall& call);
void GetReplay(ActionCall& call);
void ActivateMission(ActionCall& call);
void StartMission(ActionCall& call);
void CompleteMission(ActionCall& call);
void NoteIntroSeen(ActionCall& call);

// From the moment that the game has found its opponent or begun its mission to the battle's end, it hands over no
// work: a unit due before it has handed over, or held back for room, and one that comes due meanwhile waits until it
// is home again. So the server hands over what is due once, at the first beginning (a search, not the attack's start
// nor a further search), and nothing more until the end, whatever else it hears meanwhile, such as the squad's news.
void BeginBattle(ActionCall& call);
bool IsInBattle(const Document& player);
// A battle that was given up before it began, or broken off by a restart.
void LeaveBattle(ActionCall& call);

// Settles what the player lost on his side of the battle that the call reports, and lets the queues that waited for
// room go on, as his client does at a battle's end.
void SettleUnits(ActionCall& call, BattleSide side);
// Gives back of the troops that the player spent in his attack, by uid, those that his client counts as not used.
void RefundSurvivors(ActionCall& call, const Document& spent);
// The units that went into a battle other than an attack on another player's base, by uid, as its beginning noted.
const Document& UnitsInOtherBattle(ActionCall& call);

// A battle other than an attack on another player's base, which the player's objectives count only where they allow
// it: a mission's attack or defence, a raid, a war's battle. Its beginning notes the time and the units that go in;
// its report is counted, on the side that the player took, with what the call carries, and the count answers with
// the units that went in, by uid.
void BeginOtherBattle(ActionCall& call);
Document CountOtherBattle(ActionCall& call, BattleSide side);

// The squad's troops that the attacker sent in, as his battle's report names them, by uid: only troops of the
// content, whose log entry the defender keeps too.
Document SquadTroopsSpent(const Document& report, const RuleBook& rules);
// The record of the battle that the call reports, which both sides may keep: refused with 701 when it is far larger
// than a battle's record.
const Document& BattleRecordIn(const ActionCall& call);

// The stars that a move to another planet needs at the player's headquarters level, less his perks' discount, as the
// game reads its table: the fallback, undiscounted, where the table has no entry for that level or was dropped as
// malformed.
int64_t RelocationStarsNeeded(ActionCall& call);
// Counts the stars of a battle won against another player toward a move to another planet.
void AddRelocationStars(ActionCall& call, int64_t stars);

// Adds a battle to a player's log, and lets the oldest go past the length that the game keeps too.
void AddToLog(Document& log, const Document& entry);

// Puts a mission, and its campaign, within the player's reach.
void UnlockMission(Document& model, const MissionRule& mission);

// Logs a battle between two players of the world that no client played, such as a resident's attack, with the
// stars that a rule of the server gave it, and changes both players' ratings as a played one would.
// With a record of its landings, the battle is kept with the attacker as a replay that the defender can watch.
// Answers with the entry of the battle logs.
Document RecordUnplayedBattle(World& world, const RuleBook& rules, const std::string& attackerId,
                              const std::string& defenderId, int64_t stars, int64_t time,
                              const Document& replayData = nullptr);

}  // namespace battle_actions

namespace account_actions {

std::span<const ActionRow> Rows();

void GetExternalAccounts(ActionCall& call);
void RegisterExternalAccount(ActionCall& call);
void UnregisterExternalAccount(ActionCall& call);
void RecoverAccount(ActionCall& call);
// The crystals for rating the game, once.
void AwardRating(ActionCall& call);

}  // namespace account_actions

namespace leaderboard_actions {

std::span<const ActionRow> Rows();

void GetPlayerLeaders(ActionCall& call);
void GetTournamentLeaders(ActionCall& call);
void GetFriendLeaders(ActionCall& call);
void GetSquadLeaders(ActionCall& call);
void VisitNeighbor(ActionCall& call);

}  // namespace leaderboard_actions

namespace squad_actions {

std::span<const ActionRow> Rows();

void Create(ActionCall& call);
void Edit(ActionCall& call);
void Join(ActionCall& call);
void LeaveSquad(ActionCall& call);
void Apply(ActionCall& call);
void AcceptApplication(ActionCall& call);
void RejectApplication(ActionCall& call);
void Invite(ActionCall& call);
void AcceptInvite(ActionCall& call);
void RejectInvite(ActionCall& call);
void GetInvites(ActionCall& call);
void GetInvitesSent(ActionCall& call);
void Promote(ActionCall& call);
void Demote(ActionCall& call);
void Eject(ActionCall& call);
void RequestTroops(ActionCall& call);
void DonateTroops(ActionCall& call);
void ShareBattle(ActionCall& call);
void Get(ActionCall& call);
void GetPublic(ActionCall& call);
void ListOpen(ActionCall& call);
void SearchByName(ActionCall& call);
void GetNotifications(ActionCall& call);
void GetChatKey(ActionCall& call);
// Fills what the login answer tells of the player's squad, perks and donations.
void AddLoginFields(ActionCall& call);
// Counts troops that the player gave, in his squad or for its war, on both members' tallies, on his reputation
// track and toward his objectives, and answers as a donation is answered: with the troops, the track and whether it
// earned its reputation.
Document AnswerDonation(ActionCall& call, const std::string& recipientId, const Document& donated, int64_t total);
// Counts so many more troops that the player gives to a request, in his squad or for its war, on the request itself,
// or refuses them: each giver may give up to `max_per_user_troop_donation` to one request.
void TakeGiversShare(ActionCall& call, SquadMessage request, int64_t total);
// What the troops given to a player take of his squad building, in unit sizes: a map of troop uids to the amount
// from each giver, as the player's model and a war keep them.
int64_t DonatedStorageOf(const ActionCall& call, const Document& given);
// The room that a troop request asks for, in the squad or for its war: the squad building's capacity less what the
// mates gave. The game offers a request only while it sees room, so a building found full is a mate's gift that his
// game has not heard of yet: refused as overtaken, with the reason given.
int64_t RoomForTroopRequest(const ActionCall& call, int64_t capacity, const Document& given, const char* fullReason);
// A troop request, in the squad or for its war, waits `squad_troop_request_throttle_minutes` after the last of its
// kind, less what the player's perks take off, unless it pays to skip the wait; the crystals come with its amounts.
// Notes its time under `lastTimeField`, where the login finds it, so that the wait outlasts a restart.
void HoldTroopRequestWait(ActionCall& call, const char* lastTimeField);

}  // namespace squad_actions

namespace perk_actions {

std::span<const ActionRow> Rows();
void Invest(ActionCall& call);
void Activate(ActionCall& call);
void Cancel(ActionCall& call);
void SkipCooldown(ActionCall& call);
// The perks that are active at the call's time, as the player switched them on.
std::vector<std::string> ActivePerkIds(const ActionCall& call);
// The stars that the player's active perks take off the price of a move to another planet.
int64_t RelocationDiscount(const ActionCall& call);
// The seconds that the active perks take off the wait between two troop requests.
int64_t TroopRequestDiscount(const ActionCall& call);
// How long a unit takes to train under the perks that were active when it was ordered.
int64_t TrainingSeconds(const RuleBook& rules, const UnitRule& unit, const std::vector<std::string>& perkIds);
// What a generator makes from one time to another, at its base rate raised by the generator perks of the records
// (active or not) for the while that each was active.
int64_t GeneratorYield(const RuleBook& rules, const BuildingRule& generator, const Document& activatedPerks,
                       int64_t startTime, int64_t endTime);
}  // namespace perk_actions

namespace war_actions {

std::span<const ActionRow> Rows();

// Matchmakes the squads that wait, plays the residents' attacks that are due and ends the wars whose action is
// over; once per batch, before it runs. A squad whose war cannot be advanced is logged and set aside.
void AdvanceWars(World& world, const RuleBook& rules, int64_t now, const World::Log& log);
void GetStatus(ActionCall& call);
void GetParticipant(ActionCall& call);
void GetSyncedParticipant(ActionCall& call);
void ScoutPlayer(ActionCall& call);
void GetBaseStatus(ActionCall& call);
void StartPlayerAttack(ActionCall& call);
void CompletePlayerAttack(ActionCall& call);
void StartBuffBaseAttack(ActionCall& call);
void CompleteBuffBaseAttack(ActionCall& call);
void SaveBase(ActionCall& call);
void Claim(ActionCall& call);
void StartMatchmaking(ActionCall& call);
void CancelMatchmaking(ActionCall& call);
void SpendUnits(ActionCall& call);
void RequestTroops(ActionCall& call);
void DonateTroops(ActionCall& call);

}  // namespace war_actions

namespace mission_actions {

std::span<const ActionRow> Rows();

// Hands out the objectives of the round that runs and plans the raids, before the login answer is made.
void PrepareLogin(ActionCall& call);
void GetMissionMap(ActionCall& call);
void ClaimMission(ActionCall& call);
void UpdateMissionCounters(ActionCall& call);
void UpdateMissionProgress(ActionCall& call);
void ClaimCampaign(ActionCall& call);
void GetObjectives(ActionCall& call);
void ForceObjectiveUpdate(ActionCall& call);
void ClaimObjective(ActionCall& call);
void UpdateRaids(ActionCall& call);
void StartRaid(ActionCall& call);
void CompleteRaid(ActionCall& call);
void GetPvpStatus(ActionCall& call);
// What an attacker's command does to the mark of his attack on a base: begin it, or end an attack that he began or
// one that was only offered to him.
enum class AttackMark { Begin, EndBegun, EndOffered };
// While another player's attack runs, the defender's login waits for its end. Refuses with 2101 to mark or end an
// attack on a base whose running attack is somebody else's, but for the end of an attack begun before that one.
void MarkUnderAttack(ActionCall& call, const std::string& defenderId, AttackMark mark);
// How long an attack holds its base from its start: the battle's length, then the battle's end step and as long as
// its report may take to arrive, so that an attacker who fights to the last second reports within the hold and the
// defender's game, waiting behind the attack, is let in only once the report has changed his base.
int64_t AttackHoldSeconds(const RuleBook& rules);
// Who attacks the player's base while the attack runs.
std::optional<std::string> RunningAttackerOf(const Document& defender, int64_t serverTime);
// Whether another player than the call's attacks the base now, which nobody else may attack meanwhile.
bool IsAttackedByAnother(const ActionCall& call, const Document& defender);

// The mission after a won one, or the first of the faction's next chapter once the last is won.
void UnlockNextMission(ActionCall& call, const MissionRule& won);

// Counts the units that the call's deliveries have handed over since the last count toward the player's objectives,
// as the game counts them as they come out. One that came out while the game was closed counts too, where the game
// would have counted it had it been running.
void CountTrainedUnits(ActionCall& call);

// Counts troops that the player gave to a squad mate, by uid and count, toward his objectives.
void CountDonation(ActionCall& call, const Document& donated);
// Counts troops that a squad mate gave to another player, by uid and count, toward that player's objectives, as his
// game counts them when it hears of them.
void CountReceivedTroops(ActionCall& call, const std::string& recipientId, Document& recipient,
                         const Document& received);

// A battle that the player fought, as his objectives count it, with the report that the call carries: the squad's
// troops that went in and the buildings that fell.
struct BattleCount {
    // The game counts what happens in a battle that began before the round's grace, to its end.
    int64_t startTime = 0;
    // A battle of another kind counts only for an objective that allows it, and never for the episode's task.
    bool againstPlayer = true;
    // The player defended his own base: his units went in for the defending side.
    bool defended = false;
    // The player's own units that went into battle, by uid and count.
    Document unitsDeployed = Document::object();
    // What the battle took from the base, by currency, whether or not the attacker had room for it.
    Document lootTaken = Document::object();
    // The uids of the defending base's buildings, by key.
    std::map<std::string, std::string> buildingUids;
};
void CountBattle(ActionCall& call, const BattleCount& battle);
// The troops that the attacker's drop ships put down in the battle of the report that the call carries, by uid and
// count; the game counts them as it counts troops that the player lands.
std::map<std::string, int64_t> DroppedTroops(const ActionCall& call);

}  // namespace mission_actions

namespace event_actions {

std::span<const ActionRow> Rows();

void GetRanks(ActionCall& call);
void GetRank(ActionCall& call);
void Redeem(ActionCall& call);
// Takes a played battle into the attacker's conflict on his planet and into his episode's task; adds the
// conflict's record and rating change to the battle's entry.
void ScorePvpBattle(ActionCall& call, Document& battle);
// Enters the player in the live conflict of his planet, as the game enters him once a search or a revenge is under way.
void EnterConflict(ActionCall& call);
// Lets the residents write down their showing in the conflict of that uid, so that its leaderboard has them.
void UpdateResidentsInConflict(ActionCall& call, const std::string& conflictUid);
// Tells the player's news feed, once, of each conflict that he took part in and that has ended since.
void TellEndedConflicts(ActionCall& call);

// Takes an objective that has just been completed, by its place in its planet's group from 1, into the player's
// episode's task.
void ScoreCompletedObjective(ActionCall& call, int64_t position);
// Takes a raid that has just been reported, by the stars that it earned, into the player's episode's task.
void ScoreCompletedRaid(ActionCall& call, int64_t stars);

// Hands a player who has a side the episode that runs, before the login answer is made.
void PrepareEpisode(ActionCall& call);
// Progress of a kind of goal towards the current task when it is of that kind.
void CountEpisodeProgress(ActionCall& call, GoalType goalType, int64_t amount);
// Progress towards the current task of what `amountOf` gives its action, whose kind and item read as an objective's
// row does, for the kinds that are not counted on a path of their own.
void CountEpisodeGoal(ActionCall& call, const std::function<int64_t(const Document& action)>& amountOf);
void GetEpisodeProgress(ActionCall& call);
void NoteEpisodeIntroViewed(ActionCall& call);
void SkipTaskProgress(ActionCall& call);
void CompleteTaskProgress(ActionCall& call);
void StartTimeGate(ActionCall& call);
void SkipTimeGate(ActionCall& call);
void ClaimTask(ActionCall& call);

}  // namespace event_actions

}  // namespace kelvos::server
