/*
 * Drives a SquadWarManager through whole wars and checks phases, attack and scout rules, war
 * events, buff bases, scoring, party choice and war buffs. The fixture signs in a player who
 * belongs to the squad "ours", and each test builds the state it needs by hand instead of waiting
 * for a server. Wars go in through UpdateSquadWar and squad messages through HandleWarEventMsg,
 * while time moves only when a test calls At. Results are then read from the held records, from
 * return values and from the cookies that an EventLog has collected.
 */
#include "game/battle/BattleType.h"
#include "game/battle/record/BattleRecord.h"
#include "game/combat/buffs/BuffController.h"
#include "game/core/EventManager.h"
#include "game/core/IEventObserver.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadServices.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadWarBattleEndScreen.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/text/Lang.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"
#include "support/SignedIn.h"

namespace kelvos {
namespace {

// Keeps the cookies of one event.
class EventLog final : public Object, public virtual IEventObserver {
public:
    // Registration happens on construction, so a log must be made before the step whose events it
    // should count; anything sent earlier is missed.
    explicit EventLog(EventId id) { Service::EventManager->RegisterObserver(this, id); }

    // Answers NotEaten so that the log only watches and does not claim the event. Cookies are kept
    // in the order of arrival, which lets a test check who was announced first.
    EatResponse OnEvent(EventId, const Cookie& cookie) override {
        cookies.push_back(cookie);
        return EatResponse::NotEaten;
    }

    std::vector<Cookie> cookies;
};

// The war manager of the squad services, with a server that only queues, at a server time that a test sets.
class WarManager : public CoreFixture {
protected:
    // Time stamps in the tests are offsets from this value. It has to stay well above 0, because 0
    // in an expiration field means that no attack holds the target.
    static constexpr uint32_t NOW = 50'000;

    // The order matters: the sign-in provides the player that the last line gives a squad, and the
    // leaderboard controller must exist before the squad is requested through Service. The squad
    // gets the Empire faction on purpose, while MakeWar builds both sides as Rovuz, so a test can
    // see which of the two wins.
    WarManager() {
        SignInOverSampleData(NOW)->SetFaction(FactionType::Empire);
        Service::ServerAPI->Enabled = false;
        New<LeaderboardController>();
        New<BuffController>();
        squads = New<SquadController>();
        war = squads->WarManager;
        squad = Service::LeaderboardController->GetOrCreateSquad("ours");
        squad->Faction = FactionType::Empire;
        Service::CurrentPlayer->Squad = squad;
    }

    // Some tests write to the static GameConstants. Without this reset their values, such as a
    // party size of 3, would carry over into the tests that run after them.
    ~WarManager() override { GameConstants::Clear(); }

    // The server's clock stands still at the time until the next call.
    static void At(uint32_t time) { Service::ServerAPI->StartSession(time); }

    // The id serves as the name too. The id "me" stands for the signed-in player; any other id is
    // somebody else.
    static SquadWarParticipantState* Participant(const std::string& id, int32_t turns, int32_t points) {
        auto* participant = New<SquadWarParticipantState>();
        participant->SquadMemberId = id;
        participant->SquadMemberName = id;
        participant->TurnsLeft = turns;
        participant->VictoryPointsLeft = points;
        return participant;
    }

    static SquadWarSquadData* Side(const std::string& id, FactionType faction,
                                   std::vector<SquadWarParticipantState*> participants) {
        auto* side = New<SquadWarSquadData>();
        side->SquadId = id;
        side->Faction = faction;
        for (SquadWarParticipantState* participant : participants) {
            side->Participants.emplace_back(participant);
        }
        return side;
    }

    // Preparation from NOW to NOW + 100, action to NOW + 200, cooldown to NOW + 300, each grace the last 10 s.
    SquadWarData* MakeWar(const std::string& id, std::vector<SquadWarParticipantState*> ours) {
        auto* made = New<SquadWarData>();
        made->WarId = id;
        made->Squads[0] = Side("ours", FactionType::Rovuz, std::move(ours));
        made->Squads[1] = Side("theirs", FactionType::Rovuz, {Participant("rival", 3, 3)});
        auto* buffBase = New<SquadWarBuffBaseData>();
        buffBase->BuffBaseId = "warBuffFirepower";
        made->BuffBases.emplace_back(buffBase);
        made->StartTimeStamp = NOW;
        made->PrepGraceStartTimeStamp = NOW + 90;
        made->PrepEndTimeStamp = NOW + 100;
        made->ActionGraceStartTimeStamp = NOW + 190;
        made->ActionEndTimeStamp = NOW + 200;
        made->CooldownEndTimeStamp = NOW + 300;
        return made;
    }

    // The actor is the member who performs the attack; the target is named inside the data. Fields
    // left out of the designated initializer keep their defaults.
    static SquadMsg* WarEvent(SquadMsgType type, const std::string& actor, SqmWarEventData data) {
        auto* message = New<SquadMsg>();
        message->Type = type;
        message->OwnerData = SqmOwnerData{actor, actor};
        message->WarEventData = std::move(data);
        return message;
    }

    SquadController* squads = nullptr;
    SquadWarManager* war = nullptr;
    Squad* squad = nullptr;
};

TEST_F(WarManager, EachPhaseIsAnnouncedOnceAndTheLastDropsTheWar) {
    // Made before the war is handed over, so an announcement sent by UpdateSquadWar itself would
    // also be counted in the total below.
    EventLog* phases = New<EventLog>(EventId::WarPhaseChanged);
    // Set by hand so that the end of the war has something to clear; otherwise the last check
    // would hold from the start.
    squad->CurrentWarId = "w1";
    war->UpdateSquadWar(MakeWar("w1", {Participant("me", 3, 3)}));
    // The player's own side takes the faction of his squad.
    EXPECT_EQ(war->GetSquadData(SquadWarSquadType::PLAYER_SQUAD)->Faction, FactionType::Empire);
    // Some steps sit right on a boundary. At NOW + 200, the action end itself, the action grace
    // still runs, and at NOW + 300 the cooldown still does; one second later, at NOW + 301, the
    // war is over.
    const std::pair<uint32_t, SquadWarStatusType> steps[] = {
        {NOW + 10, SquadWarStatusType::PhasePrep},      {NOW + 95, SquadWarStatusType::PhasePrepGrace},
        {NOW + 150, SquadWarStatusType::PhaseAction},   {NOW + 200, SquadWarStatusType::PhaseActionGrace},
        {NOW + 300, SquadWarStatusType::PhaseCooldown}, {NOW + 301, SquadWarStatusType::PhaseOpen},
    };
    for (const auto& [time, phase] : steps) {
        At(time);
        RunFrame(1.0);
        // The second frame runs at the same server time and must stay silent. Twelve frames over
        // six steps therefore leave exactly six cookies.
        RunFrame(1.0);
        ASSERT_FALSE(phases->cookies.empty());
        EXPECT_EQ(phases->cookies.back().As<SquadWarStatusType>(), phase) << time;
    }
    EXPECT_EQ(phases->cookies.size(), std::size(steps));
    EXPECT_EQ(war->CurrentSquadWar, nullptr);
    EXPECT_EQ(squad->CurrentWarId, "");
}

TEST_F(WarManager, ALaterWarWithoutThePlayerDoesNotCountHimAsAParticipant) {
    war->UpdateSquadWar(MakeWar("w1", {Participant("me", 2, 3)}));
    ASSERT_NE(war->GetCurrentParticipantState(), nullptr);
    war->UpdateSquadWar(MakeWar("w2", {Participant("other", 3, 3)}));
    EXPECT_EQ(war->GetCurrentParticipantState(), nullptr);
    // Moves into the action phase, so that a refusal cannot be explained by the time. What is left
    // is that "me" is missing from the second war.
    At(NOW + 150);
    EXPECT_EQ(war->CanAttackOpponent(war->FindParticipantState("rival")), SquadWarScoutState::NotPatricipantInWar);
}

TEST_F(WarManager, AWarFetchedAgainKeepsTheRecordsThatAreHeldAndAWarWithoutSquadIsIgnored) {
    war->UpdateSquadWar(MakeWar("w1", {Participant("me", 3, 3)}));
    SquadWarParticipantState* held = war->GetCurrentParticipantState();
    SquadWarBuffBaseData* buffBase = war->GetBuffBaseData(0);
    // Same war id but new objects and other numbers. The update has to copy the values into the
    // records already held, because callers keep pointers to them: the held record goes from 3
    // turns to 1 and from 3 points to 2, and its address stays the same.
    SquadWarData* again = MakeWar("w1", {Participant("me", 1, 2)});
    again->BuffBases[0]->OwnerId = "theirs";
    war->UpdateSquadWar(again);
    EXPECT_EQ(war->GetCurrentParticipantState(), held);
    EXPECT_EQ(held->TurnsLeft, 1);
    EXPECT_EQ(held->VictoryPointsLeft, 2);
    EXPECT_EQ(war->GetBuffBaseData(0), buffBase);
    EXPECT_EQ(buffBase->OwnerId, "theirs");
    // Another war has records of its own.
    war->UpdateSquadWar(MakeWar("w2", {Participant("me", 3, 3)}));
    EXPECT_NE(war->GetCurrentParticipantState(), held);
    // The second war brings 3 turns for the player. The old record still reading 1 shows that
    // nothing was written through to it.
    EXPECT_EQ(held->TurnsLeft, 1);

    Service::CurrentPlayer->Squad = nullptr;
    // The second war is still held at this point. An update without a squad thus does more than
    // refuse the new war: it also leaves no current war and no participant state.
    war->UpdateSquadWar(MakeWar("w3", {Participant("me", 3, 3)}));
    EXPECT_EQ(war->CurrentSquadWar, nullptr);
    EXPECT_EQ(war->GetCurrentParticipantState(), nullptr);
}

TEST_F(WarManager, TheMayAttackChecksGoInTheirOrder) {
    // On the first fetch the war holds the very records it was given, so changing this one in the
    // loop below changes what the manager sees.
    SquadWarParticipantState* me = Participant("me", 1, 3);
    war->UpdateSquadWar(MakeWar("w1", {me}));
    SquadWarParticipantState* rival = war->FindParticipantState("rival");
    SquadWarBuffBaseData* buffBase = war->GetBuffBaseData(0);
    // A buff base can be attacked only while its planet is unlocked. This keeps that condition met
    // during the table, and clearing the list afterwards brings out DestinationUnavailable.
    Service::CurrentPlayer->UnlockedPlanets = {"planet1"};
    struct Case {
        uint32_t time;
        int32_t turns;
        int32_t rivalPoints;
        uint32_t expiration;  // of both targets' attacks
        SquadWarScoutState opponent;
        SquadWarScoutState buff;
    };
    // Each refusing row spoils one condition and leaves the others met. The second row lies in the
    // action grace, from NOW + 190 to NOW + 200, where no new attack may begin. The fourth shows
    // that the rival's points matter to an attack on him but not to one on the buff base.
    const Case cases[] = {
        {NOW + 50, 1, 3, 0, SquadWarScoutState::NotInActionPhase, SquadWarScoutState::NotInActionPhase},
        {NOW + 195, 1, 3, 0, SquadWarScoutState::NotInActionPhase, SquadWarScoutState::NotInActionPhase},
        {NOW + 150, 0, 3, 0, SquadWarScoutState::NoTurnsLeft, SquadWarScoutState::NoTurnsLeft},
        {NOW + 150, 1, 0, 0, SquadWarScoutState::OpponentHasNoVictoryPointsLeft, SquadWarScoutState::AttackAvailable},
        // The expiration second itself still holds the target.
        {NOW + 150, 1, 3, NOW + 150, SquadWarScoutState::UnderAttack, SquadWarScoutState::UnderAttack},
        {NOW + 150, 1, 3, NOW + 149, SquadWarScoutState::AttackAvailable, SquadWarScoutState::AttackAvailable},
    };
    for (const Case& c : cases) {
        At(c.time);
        me->TurnsLeft = c.turns;
        rival->VictoryPointsLeft = c.rivalPoints;
        rival->DefendingAttackExpirationDate = c.expiration;
        buffBase->AttackExpirationDate = c.expiration;
        EXPECT_EQ(war->CanAttackOpponent(rival), c.opponent) << c.time << " " << c.turns;
        EXPECT_EQ(war->CanAttackBuffBase(buffBase), c.buff) << c.time << " " << c.turns;
    }
    // The last row left one turn and an expired mark behind. With the time back in the action
    // phase and the mark cleared, the locked planet is the one obstacle.
    At(NOW + 150);
    buffBase->AttackExpirationDate = 0;
    Service::CurrentPlayer->UnlockedPlanets.clear();
    EXPECT_EQ(war->CanAttackBuffBase(buffBase), SquadWarScoutState::DestinationUnavailable);

    std::string message;
    At(NOW + 195);
    EXPECT_FALSE(war->CanScoutWarMember("rival", message));
    EXPECT_EQ(message, Service::Lang->Get("WAR_PREVENT_ENEMY_SCOUT_WRONG_PHASE"));
    EXPECT_FALSE(war->CanScoutBuffBase(buffBase, message));
    EXPECT_EQ(message, Service::Lang->Get("WAR_PREVENT_BUFF_BASE_SCOUT_WRONG_PHASE"));
    // A known text is put in first, because the string still holds the previous refusal. An
    // unknown member is refused without any message, so callers cannot count on one being written
    // whenever the answer is false.
    message = "untouched";
    EXPECT_FALSE(war->CanScoutWarMember("nobody", message));
    EXPECT_EQ(message, "untouched");
}

TEST_F(WarManager, WarEventsChangeTheHeldWarAndAreAnnounced) {
    // The defender "mate" starts with a single point, so that the attack can claim more than he
    // has.
    war->UpdateSquadWar(MakeWar("w1", {Participant("me", 3, 3), Participant("mate", 3, 1)}));
    EventLog* points = New<EventLog>(EventId::WarVictoryPointsUpdated);
    EventLog* completed = New<EventLog>(EventId::WarAttackBuffBaseCompleted);
    SquadWarParticipantState* rival = war->FindParticipantState("rival");
    SquadWarParticipantState* mate = war->FindParticipantState("mate");

    // Two points against a base with one left: the attacker scores both, the base keeps its one.
    war->HandleWarEventMsg(WarEvent(SquadMsgType::WarPlayerAttackStart, "rival",
                                    {.OpponentId = "mate", .AttackExpirationTime = NOW + 60}));
    EXPECT_EQ(mate->DefendingAttackExpirationDate, NOW + 60);
    // The score follows VictoryPointsTaken, not StarsEarned: 3 stars with 2 points taken give a
    // score of 2. The whole attack costs one turn, from 3 to 2.
    war->HandleWarEventMsg(WarEvent(SquadMsgType::WarPlayerAttackComplete, "rival",
                                    {.OpponentId = "mate", .StarsEarned = 3, .VictoryPointsTaken = 2}));
    EXPECT_EQ(rival->Score, 2);
    EXPECT_EQ(rival->TurnsLeft, 2);
    EXPECT_EQ(mate->VictoryPointsLeft, 1);
    EXPECT_EQ(mate->DefendingAttackExpirationDate, 0u);
    // Two cookies for the whole attack: the start announces no points, and the completion
    // announces the attacker first and the defender second.
    ASSERT_EQ(points->cookies.size(), 2u);
    EXPECT_EQ(points->cookies[0].As<SquadWarParticipantState>(), rival);
    EXPECT_EQ(points->cookies[1].As<SquadWarParticipantState>(), mate);

    // A buff base attack that took nothing still ends the mark, and is announced.
    SquadWarBuffBaseData* buffBase = war->GetBuffBaseData(0);
    buffBase->AttackExpirationDate = NOW + 60;
    war->HandleWarEventMsg(WarEvent(SquadMsgType::WarBuffBaseAttackComplete, "mate",
                                    {.BuffBaseUid = "warBuffFirepower", .BuffBaseCaptured = false}));
    EXPECT_EQ(buffBase->AttackExpirationDate, 0u);
    EXPECT_EQ(buffBase->OwnerId, "");
    ASSERT_EQ(completed->cookies.size(), 1u);
    EXPECT_EQ(completed->cookies[0].As<std::string>(), "warBuffFirepower");
    // Unknown members and bases are passed over.
    war->HandleWarEventMsg(
        WarEvent(SquadMsgType::WarPlayerAttackComplete, "ghost", {.OpponentId = "nobody", .VictoryPointsTaken = 1}));
}

TEST_F(WarManager, ACapturedBuffBaseRisesALevelUpToItsLast) {
    war->UpdateSquadWar(MakeWar("w1", {Participant("me", 3, 3)}));
    SquadWarBuffBaseData* buffBase = war->GetBuffBaseData(0);
    // Levels count from 0, so the highest one is the number of level entries minus one. With three
    // entries it would be 2.
    const int32_t last =
        CountOf(Service::StaticDataController->Get<WarBuffVO>("warBuffFirepower")->EmpireBattlesByLevel()) - 1;
    // Guards the loop, which begins at last - 1 and would otherwise start from a negative level.
    ASSERT_GT(last, 0);
    // The first round climbs to the last level, the second captures again at that level and must
    // stay there. A level beyond it would have no entry in the static data.
    for (const auto& [before, after] : {std::pair{last - 1, last}, std::pair{last, last}}) {
        buffBase->BaseLevel = before;
        war->CaptureBuffBase(buffBase, war->GetSquadData(SquadWarSquadType::PLAYER_SQUAD));
        EXPECT_EQ(buffBase->BaseLevel, after);
        EXPECT_EQ(buffBase->OwnerId, "ours");
    }
    EXPECT_EQ(war->GetBuffBasesOwnedBySquad("ours"), std::vector<std::string>{"warBuffFirepower"});
    EXPECT_TRUE(war->GetBuffBasesOwnedBySquad("theirs").empty());
    EXPECT_TRUE(war->GetBuffBasesOwnedBySquad("").empty());
}

TEST_F(WarManager, AnAttackScoresOnlyTheStarsThatEarlierAttacksLeft) {
    GameConstants::WAR_VICTORY_POINTS = 3;
    // Each row is stars, points still available, points taken. Of 3 points, those no longer
    // available went to earlier attacks and are subtracted from the stars, never going below 0.
    // With 1 available, 2 are gone: 3 stars take 3 - 2 = 1, and 2 stars take 0.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {{0, 3, 0}, {2, 3, 2}, {2, 1, 0}, {3, 1, 1}, {3, 3, 3}};
    for (const auto& [stars, available, taken] : cases) {
        auto* battle = New<BattleEntry>();
        battle->EarnedStars = stars;
        battle->WarVictoryPointsAvailable = available;
        EXPECT_EQ(SquadWarManager::CalculateVictoryPointsTaken(battle), taken) << stars << " of " << available;
    }
    // Equal scores are a draw.
    war->UpdateSquadWar(MakeWar("w1", {Participant("me", 3, 3)}));
    EXPECT_EQ(war->GetCurrentSquadWarResult(), 0);
    // A side's score comes from its participants, so one point for the rival is enough to put the
    // player's side behind, which is reported as -1.
    war->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants[0]->Score = 1;
    EXPECT_EQ(war->GetCurrentSquadWarResult(), -1);
}

TEST_F(WarManager, AWarOutsideEverySeasonHasNoSchedule) {
    war->UpdateSquadWar(MakeWar("w1", {}));
    // The start is changed on the held war directly, since the lookup reads it from there. The
    // first value falls inside a season of the sample data, the second before all of them.
    war->CurrentSquadWar->StartTimeStamp = 1'700'000'000;
    EXPECT_NE(war->GetCurrentWarScheduleData(), nullptr);
    war->CurrentSquadWar->StartTimeStamp = 1;
    EXPECT_EQ(war->GetCurrentWarScheduleData(), nullptr);
    log.Take("Could not find war schedule data for current squad war!");
}

TEST_F(WarManager, TheProposedPartyIsThePlayerAndTheBestOthersByBaseScoreLevelAndMedals) {
    GameConstants::WAR_PARTICIPANT_COUNT = 3;
    GameConstants::WAR_PARTICIPANT_MIN_LEVEL = 3;
    GameConstants::WAR_ALLOW_MATCHMAKING = true;
    // Appends to the squad's list, so the order of the calls below is also the order in which the
    // members are offered to the party.
    const auto member = [&](const std::string& id, int32_t baseScore, int32_t hq, int32_t medals) {
        auto* made = New<SquadMember>();
        made->MemberID = id;
        made->BaseScore = baseScore;
        made->HQLevel = hq;
        made->Score = medals;
        squad->MemberList.emplace_back(made);
        return made;
    };
    // "weak" has by far the best base score but a headquarters below the minimum of 3. The three
    // members with base score 50 differ only in level and medals, which brings out the later sort
    // keys.
    member("me", 0, 3, 0);
    member("weak", 900, 2, 900);
    member("b", 50, 4, 1);
    member("a", 50, 4, 2);
    member("c", 50, 3, 99);
    squads->StateManager->Role = SquadRole::Officer;
    // The preparation asks for the player's headquarters, which this fixture has not built.
    war->MatchMakingPrepMode = true;
    // Walks over a copy, so a change to the member list during an add cannot upset the loop.
    // "weak" is turned down for his level, and "c" finds the party full with three.
    for (const Ref<SquadMember>& candidate : std::vector(squad->MemberList)) {
        war->WarPartyAdd(candidate);
    }
    std::vector<SquadMember*> sorted;
    for (const Ref<SquadMember>& candidate : squad->MemberList) {
        sorted.push_back(candidate);
    }
    // The comparison returns a negative number when the first member goes ahead, hence the test
    // against 0.
    std::ranges::stable_sort(sorted, [](const SquadMember* x, const SquadMember* y) {
        return SquadWarManager::SortPotentialWarParty(x, y) < 0;
    });
    std::vector<std::string> order;
    for (const SquadMember* candidate : sorted) {
        order.push_back(candidate->MemberID);
    }
    // Base score decides first, then level, then medals: "a" passes "b" with 2 medals to 1, while
    // the 99 medals of "c" do not make up for his lower level. The sort does not filter, so "weak"
    // leads here although he may not join.
    EXPECT_EQ(order, (std::vector<std::string>{"weak", "a", "b", "c", "me"}));
    EXPECT_EQ(war->WarParty(), (std::vector<std::string>{"me", "b", "a"}));
    // Index 2 is "b", who is already in the party. The player himself cannot be taken out, and
    // removing somebody twice succeeds only once.
    EXPECT_FALSE(war->WarPartyAdd(squad->MemberList[2]));
    EXPECT_FALSE(war->WarPartyRemove("me"));
    EXPECT_TRUE(war->WarPartyRemove("b"));
    EXPECT_FALSE(war->WarPartyRemove("b"));
    EXPECT_EQ(war->GetWarPartyCount(), 2);
}

TEST_F(WarManager, WarBuffsComeOnlyWithWarBattlesAndNeverOutlastThem) {
    BuffController* buffs = Service::BuffController;
    const auto counts = [&] {
        return std::pair(buffs->GetListOfWarBuffsBasedOnTeam(TeamType::Attacker).size(),
                         buffs->GetListOfWarBuffsBasedOnTeam(TeamType::Defender).size());
    };
    const std::vector<std::string> both = {"warBuffFirepower", "warBuffArmour"};
    // Each row is battle type, attacker's buffs and the expected counts for attacker and defender;
    // the defender is offered both buffs every time. A buff base battle ignores them, and an
    // ordinary battle ignores both lists. The rows share one controller, so each also shows that
    // the buffs of the row before were removed.
    const std::tuple<BattleType, std::vector<std::string>, std::pair<size_t, size_t>> cases[] = {
        {BattleType::PvpAttackSquadWar, both, {2, 2}},
        {BattleType::PveBuffBase, both, {2, 0}},
        {BattleType::Pvp, both, {0, 0}},
        {BattleType::PvpAttackSquadWar, {}, {0, 2}},
    };
    for (const auto& [type, attacker, expected] : cases) {
        SquadWarBuffManager::AddWarBuffs(type, attacker, both);
        EXPECT_EQ(counts(), expected) << ToString(type);
    }

    // A replay loads its own buffs without a war, and the next battle's load empties them although no war is held.
    auto* record = New<BattleRecord>();
    record->BattleType = BattleType::PvpAttackSquadWar;
    // Only the attacker's list is filled, so the expected count for the defender is 0. The two
    // defender buffs left by the last row have to go as well.
    record->AttackerWarBuffs = both;
    Service::EventManager->SendEvent(EventId::BattleReplaySetup, record);
    EXPECT_EQ(counts(), (std::pair<size_t, size_t>{2, 0}));
    Service::EventManager->SendEvent(EventId::BattleLoadStart);
    EXPECT_EQ(counts(), (std::pair<size_t, size_t>{0, 0}));
}

TEST_F(WarManager, TheUplinksThatABattleTakesNameTheirAnimation) {
    // The numbers are the uplinks down before and after the battle. From 0 to 2 the first and
    // second fall, from 2 to 3 only the third. When the number does not change, the name tells how
    // many were down already.
    const std::tuple<int32_t, int32_t, const char*> cases[] = {
        {0, 2, "Disable1and2"},
        {2, 3, "Disable3"},
        {1, 1, "NoneDisabled_1Disabled"},
        {0, 0, "NoneDisabled"},
    };
    for (const auto& [before, after, flag] : cases) {
        EXPECT_STREQ(SquadWarBattleEndScreen::UplinkFlag(before, after), flag);
    }
    // A base with no points left has none: such attacks are refused before they begin.
    EXPECT_EQ(SquadWarBattleEndScreen::UplinkFlag(3, 3), nullptr);
}

}  // namespace
}  // namespace kelvos
