#include "game/economy/rules/StoreFlows.h"
#include "game/server/ServerActions.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgManager.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/PerksInfo.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "server/World.h"
#include "support/SquadPolls.h"

namespace kelvos::holdings {
namespace {

// The game hears of what the others did at its next poll of the feed, which comes every half minute.
constexpr auto NEXT_POLL = 35s;

bool ShowsApplicationOf(const std::string& applicantId) {
    return std::ranges::any_of(Service::SquadController->MsgManager->GetExistingMessages(),
                               [&](const Ref<SquadMsg>& message) {
                                   return message->Type == SquadMsgType::JoinRequest && message->OwnerData &&
                                          message->OwnerData->PlayerId == applicantId;
                               });
}

}  // namespace

// The player and the squad mate, each an officer, answer one application within one poll: the mate first, through his
// client, the player through the application's buttons in the feed, which still show it. The applicant who got in
// leaves again once the player's game has heard of it.
std::string HoldingsWalk::RaceToAnApplication() {
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to answer an application: ", joined));
        ++tally["join the squad"];
    }
    BecomeAnOfficer();
    applicant.Do(ServerAction::GUILD_JOIN_REQUEST, {{"guildId", squadId}, {"message", "room for one more?"}});
    game.WaitUntil([&] { return ShowsApplicationOf(applicant.Id()); }, "the application in the feed", 120s);
    // Now and then it stands while the feed moves on past more than it shows, and the player's game starts again:
    // the feed keeps a standing application, which the officers answer from it all the same. A walk that is to take
    // every road does so until it has.
    std::string stood;
    const bool everyRoad = walkLength >= EVERY_ROAD_WITHIN;
    const bool busyFeedDue = everyRoad && !tally.contains(APPLICATION_THROUGH_A_BUSY_FEED);
    const bool backgroundDue = everyRoad && !tally.contains(APPLICATION_AFTER_THE_BACKGROUND);
    if (!busyFeedDue && (backgroundDue || Roll(4) == 0)) {
        return AnswerAfterTheBackground();
    }
    if (busyFeedDue || Roll(4) == 0) {
        MoveTheFeedOn();
        game.Advance(NEXT_POLL);
        game.SyncWithServer();
        // One more visit once the player's game has the feed, after which the server lets go of what it keeps no more.
        passer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        passer.Do(ServerAction::GUILD_LEAVE);
        RestartAndCompare(currentStep, Moment::ScreenUp);
        if (::testing::Test::HasFailure()) {
            return "the application stood through a busy feed";
        }
        game.WaitUntil([&] { return ShowsApplicationOf(applicant.Id()); },
                       "the standing application in the feed after a busy feed and a restart", 120s);
        ++tally[APPLICATION_THROUGH_A_BUSY_FEED];
        stood = " through a busy feed and a restart";
    }
    const bool mateAccepts = Roll(2) == 0;
    const bool playerAccepts = Roll(2) == 0;
    mate.Do(mateAccepts ? ServerAction::GUILD_JOIN_ACCEPT : ServerAction::GUILD_JOIN_REJECT,
            {{"memberId", applicant.Id()}});
    Service::SquadController->TakeAction(
        playerAccepts ? SquadMsgUtils::CreateAcceptJoinRequestMessage(applicant.Id(), "soak", nullptr, {})
                      : SquadMsgUtils::CreateRejectJoinRequestMessage(applicant.Id(), nullptr, {}));
    game.Advance(2s);
    game.SyncWithServer();
    game.Advance(NEXT_POLL);
    game.SyncWithServer();
    if (mateAccepts) {
        applicant.Do(ServerAction::GUILD_LEAVE);
        game.Advance(NEXT_POLL);
        game.SyncWithServer();
    }
    return Concat("the application stood", stood, "; the mate ", mateAccepts ? "accepted" : "declined",
                  " first, the player ", playerAccepts ? "accepted" : "declined");
}

// The player's game waits in the background for some minutes, within which it comes back as it was, while the squad
// mate declines the application that it shows and more than a feed's length of news follows; the other player searches
// meanwhile too. Back as it was, before or after its next poll, the player answers what his game still shows: the
// server tells him that another officer came first, and the poll takes the application away, as the feed has kept
// the answer's news for his game.
std::string HoldingsWalk::AnswerAfterTheBackground() {
    const int32_t minutes = OneOf<int32_t>({11, 18, 27});
    openStop = {Absence::InTheBackground, minutes};
    openStopTaken.clear();
    RestartAndCompare(currentStep, Moment::Settled, {}, false, [&] {
        mate.Do(ServerAction::GUILD_JOIN_REJECT, {{"memberId", applicant.Id()}});
        // The mate's game has what it did, so that the feed keeps nothing for it.
        const nlohmann::json brought =
            mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
        int64_t newest = 0;
        for (const nlohmann::json& message : brought) {
            newest = std::max(newest, ParseInt64(message.value("id", "")).value_or(0));
        }
        mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"afterId", newest}, {"since", 0}, {"battleVersion", "32.0"}});
        for (size_t visit = 0; visit <= server::World::FEED_LENGTH / 2; ++visit) {
            passer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
            passer.Do(ServerAction::GUILD_LEAVE);
        }
    });
    openStop.reset();
    const std::string stop = openStopTaken.empty() ? std::string("restarted") : openStopTaken;
    if (::testing::Test::HasFailure()) {
        return Concat("the mate declined the application while the game stood ", stop);
    }
    std::string answered = "nothing left to answer";
    if (ShowsApplicationOf(applicant.Id())) {
        const bool accepts = Roll(2) == 0;
        Service::SquadController->TakeAction(
            accepts ? SquadMsgUtils::CreateAcceptJoinRequestMessage(applicant.Id(), "soak", nullptr, {})
                    : SquadMsgUtils::CreateRejectJoinRequestMessage(applicant.Id(), nullptr, {}));
        game.Advance(2s);
        game.SyncWithServer();
        const std::string overtaken = Concat("Refused guild.join.", accepts ? "accept" : "reject",
                                             ": another officer has answered the application");
        if (game.Log().Take(overtaken) != 1) {
            throw std::runtime_error(Concat("the player's ", accepts ? "acceptance" : "refusal", " of the application ",
                                            "that the squad mate declined while his game stood ", stop,
                                            " was not told that another officer came first", RefusalsAndReloads()));
        }
        answered = accepts ? "the player accepted" : "the player declined";
    }
    game.Advance(NEXT_POLL);
    game.SyncWithServer();
    if (ShowsApplicationOf(applicant.Id())) {
        throw std::runtime_error(
            Concat("the game still offers the application that the squad mate declined while it "
                   "stood ",
                   stop, ", a poll after it came back"));
    }
    if (!openStopTaken.empty()) {
        ++tally[APPLICATION_AFTER_THE_BACKGROUND];
    }
    return Concat("the mate declined the application while the game stood ", stop, "; ", answered);
}

// The owner, the squad mate, promotes a member, and within the same poll the player, an officer, promotes him too from
// the members' list; the owner demotes him again once the player's game has heard of it.
std::string HoldingsWalk::RaceToAPromotion() {
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to promote a member: ", joined));
        ++tally["join the squad"];
    }
    BecomeAnOfficer();
    const Squad* squad = CurrentSquad();
    const bool member = std::ranges::any_of(squad->MemberList, [&](const SquadMember* each) {
        return each->MemberID == fighter.Id() && each->Role == SquadRole::Member;
    });
    if (!member) {
        return {};
    }
    mate.Do(ServerAction::GUILD_PROMOTE, {{"memberId", fighter.Id()}});
    Service::SquadController->TakeAction(SquadMsgUtils::CreatePromoteMemberMessage(fighter.Id(), nullptr, {}));
    game.Advance(2s);
    game.SyncWithServer();
    game.Advance(NEXT_POLL);
    game.SyncWithServer();
    mate.Do(ServerAction::GUILD_DEMOTE, {{"memberId", fighter.Id()}});
    game.Advance(NEXT_POLL);
    game.SyncWithServer();
    return fighter.Id();
}

// Two leaders sign the war party up within one poll: the squad mate through his client, as the player confirms the
// party on the war's screen.
std::string HoldingsWalk::RaceToSignUpForAWar() {
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to go to war: ", joined));
        ++tally["join the squad"];
    }
    LetTheWarEnd();
    return SignUpForAWar(true);
}

// The player switches on the first tier of one of the squad's perks, as his perks' screen offers it, in the same poll
// in which the squad mate puts in what unlocks the next tier.
std::string HoldingsWalk::RaceToSwitchOnAPerk() {
    // Once taken, a walk that is to take every road leaves the tiers that remain to the burst until it has come.
    if (walkLength >= EVERY_ROAD_WITHIN && tally.contains(SWITCH_ON_AS_THE_MATE_UNLOCKS) &&
        !tally.contains(UNLOCK_A_TIER_BEFORE_A_BURST)) {
        return {};
    }
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to switch a perk on: ", joined));
        ++tally["join the squad"];
    }
    Squad* squad = CurrentSquad();
    const std::string level = GameUtils::GetSquadLevelUIDFromSquad(squad);
    if (!Service::PerkManager->HasEmptyPerkActivationSlot(level)) {
        return {};
    }
    for (const char* group : {"creditGen", "materialGen", "troopTime"}) {
        const auto available = squad->Perks->Available.find(group);
        PerkVO* next = Get<PerkVO>(Concat("perk_", group, 2));
        if (available == squad->Perks->Available.end() || available->second != Concat("perk_", group, 1) || !next ||
            !Service::PerkManager->IsPerkValidForInvestment(next, squad->Perks->Available, level) ||
            Service::PerkManager->IsPerkGroupActive(group) || Service::PerkManager->IsPerkGroupInCooldown(group)) {
            continue;
        }
        const std::string current = available->second;
        const int32_t lacking = next->ReputationCost() - GetOr(squad->Perks->InProgress, next->Uid());
        GiveTheMateReputation(lacking);
        mate.Do(ServerAction::PLAYER_PERKS_INVEST, {{"perkId", next->Uid()}, {"repToInvest", std::to_string(lacking)}});
        const bool activated = PayForTheActivation(current) &&
                               Service::PerkManager->ActivatePlayerPerk(current, squad->Perks->Available, level);
        game.Advance(2s);
        game.SyncWithServer();
        game.Advance(NEXT_POLL);
        game.SyncWithServer();
        return Concat(current, activated ? "" : " (the game would not)", " as the mate unlocked ", next->Uid());
    }
    return {};
}

// Just after the player's game has polled, the squad mate unlocks the tier, and then changes another member's rank
// back and forth more than a feed's length of times, news that the game does not fetch the squad for. The game learns
// of the tier only from the feed at its next poll, and the restart that follows holds the tier that it shows against
// the one that the server keeps.
std::string HoldingsWalk::UnlockATierBeforeABurst(const std::string& perk) {
    const Squad* squad = CurrentSquad();
    const auto member = std::ranges::find_if(squad->MemberList,
                                             [&](const SquadMember* each) { return each->MemberID == fighter.Id(); });
    if (member == squad->MemberList.end() || (*member)->Role == SquadRole::Owner) {
        return {};
    }
    const bool wasMember = (*member)->Role == SquadRole::Member;
    const int32_t lacking = Get<PerkVO>(perk)->ReputationCost() - GetOr(squad->Perks->InProgress, perk);
    AfterTheNextSquadPoll(game);
    GiveTheMateReputation(lacking);
    if (mate.StatusOf(ServerAction::PLAYER_PERKS_INVEST,
                      {{"perkId", perk}, {"repToInvest", std::to_string(lacking)}}) != 0) {
        return {};
    }
    for (size_t change = 0; change <= server::World::FEED_LENGTH / 2; ++change) {
        mate.Do(wasMember ? ServerAction::GUILD_PROMOTE : ServerAction::GUILD_DEMOTE, {{"memberId", fighter.Id()}});
        mate.Do(wasMember ? ServerAction::GUILD_DEMOTE : ServerAction::GUILD_PROMOTE, {{"memberId", fighter.Id()}});
    }
    game.Advance(NEXT_POLL);
    game.SyncWithServer();
    ++tally[UNLOCK_A_TIER_BEFORE_A_BURST];
    RestartAndCompare(currentStep);
    return Concat("the squad mate unlocked ", perk, " with ", lacking, " just before ",
                  2 * (server::World::FEED_LENGTH / 2 + 1), " changes of a member's rank, and the game started again");
}

void HoldingsWalk::GiveTheMateReputation(int32_t amount) {
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json player = world.Player(mate.Id());
        player["playerModel"]["inventory"]["storage"]["reputation"] = {{"amount", amount},
                                                                       {"capacity", std::max(amount, 10)}};
        world.SavePlayer(mate.Id(), player);
    });
}

}  // namespace kelvos::holdings
