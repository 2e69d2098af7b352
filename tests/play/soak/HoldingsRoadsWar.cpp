#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/GameUtils.h"
#include "game/events/conflicts/TournamentEndedScreen.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerConstants.h"
#include "game/server/ServerTime.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadServerManager.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/screens/SquadWarEndCelebrationScreen.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/celebrations/RigCelebrationScreen.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "play/soak/ScreenSends.h"
#include "play/soak/SquadAtWar.h"
#include "server/Wire.h"
#include "server/World.h"

namespace kelvos::holdings {
namespace {

SquadWarManager& War() {
    return *Service::SquadController->WarManager;
}

bool IsInAction() {
    const SquadWarStatusType status = War().GetCurrentStatus();
    return War().WarExists() &&
           (status == SquadWarStatusType::PhaseAction || status == SquadWarStatusType::PhaseActionGrace);
}

bool IsInPreparation() {
    const SquadWarStatusType status = War().GetCurrentStatus();
    return War().WarExists() &&
           (status == SquadWarStatusType::PhasePrep || status == SquadWarStatusType::PhasePrepGrace);
}

// Whether the squad fights a war that is not over yet.
bool IsAtWar() {
    return IsInPreparation() || IsInAction();
}

bool FightsInTheWar() {
    return IsAtWar() && War().GetCurrentParticipantState() != nullptr;
}

}  // namespace

// Only an officer signs a war party up: the squad's owner, the squad mate, makes the player one.
bool HoldingsWalk::BecomeAnOfficer() {
    SquadStateManager& state = *Service::SquadController->StateManager;
    if (state.Role != SquadRole::Member) {
        return true;
    }
    mate.Do(ServerAction::GUILD_PROMOTE, {{"memberId", Player().PlayerId}});
    game.WaitUntil([&] { return state.Role != SquadRole::Member; }, "the promotion", 90s);
    Note("  to sign up for a war: promoted by the squad mate");
    return true;
}

// The war party of three, as the squad screen's members view proposes it, signed up by its confirmation; a squad of
// residents takes the war up on the server's clock.
std::string HoldingsWalk::SignUpForAWar(bool raced) {
    if (IsAtWar()) {
        return {};
    }
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to go to war: ", joined));
        ++tally["join the squad"];
    }
    BecomeAnOfficer();
    const std::string last = War().WarExists() ? War().CurrentSquadWar->WarId : std::string();
    War().StartMatchMakingPreparation();
    if (!War().MatchMakingPrepMode) {
        return {};
    }
    game.Advance(1s);
    // A conflict that ended while the player was away shows its end over the squad screen once he is home.
    for (int32_t shown = 0; shown < 3 && Service::ScreenController->GetHighestLevelScreen<TournamentEndedScreen>();
         ++shown) {
        game.Tap("BtnClose");
        game.Advance(1s);
    }
    if (raced) {
        mate.Do(ServerAction::GUILD_WAR_MATCHMAKING_START,
                {{"participantIds", {mate.Id(), Player().PlayerId, fighter.Id()}}});
    }
    game.Tap("BtnStartWarConfirm");
    game.SyncWithServer();
    game.Advance(91s);
    game.WaitUntil([&] { return War().WarExists() && War().CurrentSquadWar->WarId != last && IsInPreparation(); },
                   "the war", 180s);
    game.SyncWithServer();
    return War().CurrentSquadWar->WarId;
}

// Moves the war on by so many seconds on the server, and the game fetches it again.
void HoldingsWalk::AgeTheWar(int64_t seconds) {
    soak::AgeWar(game, seconds);
    Service::SquadController->UpdateCurrentSquadWar();
    game.SyncWithServer();
    game.Advance(2s);
}

// A war whose action is on and in which the player has an attack left: signed up for first, its preparation let
// pass, and one whose attacks the player has spent let end first. Answers whether there is one now.
bool HoldingsWalk::IntoTheWarsAction() {
    for (int32_t war = 0; war < 2; ++war) {
        if (IsInAction() && FightsInTheWar() && War().GetCurrentParticipantState()->TurnsLeft > 0) {
            return true;
        }
        if (IsAtWar() && !FightsInTheWar()) {
            return false;
        }
        if (IsInAction()) {
            EndTheWar();
        }
        if (!IsAtWar()) {
            const std::string signedUp = SignUpForAWar();
            if (signedUp.empty()) {
                return false;
            }
            Note(Concat("  to fight in a war: sign the squad up, ", signedUp));
            ++tally["sign the squad up for a war"];
        }
        if (IsInPreparation()) {
            AgeTheWar(War().CurrentSquadWar->PrepEndTimeStamp - static_cast<int64_t>(ServerTime::Time()) + 2);
            Note("  the war's preparation has passed");
        }
    }
    return IsInAction() && FightsInTheWar() && War().GetCurrentParticipantState()->TurnsLeft > 0;
}

// The war's action ends, and with it come its rewards.
void HoldingsWalk::EndTheWar() {
    AgeTheWar(War().CurrentSquadWar->ActionEndTimeStamp - static_cast<int64_t>(ServerTime::Time()) + 2);
    game.WaitUntil([] { return War().GetCurrentStatus() == SquadWarStatusType::PhaseCooldown; }, "the war's end", 60s);
    Note("  the war's action has ended");
}

// A war that is on, its preparation let pass, and its action let end.
void HoldingsWalk::LetTheWarEnd() {
    if (IsInPreparation()) {
        AgeTheWar(War().CurrentSquadWar->PrepEndTimeStamp - static_cast<int64_t>(ServerTime::Time()) + 2);
        Note("  the war's preparation has passed");
    }
    if (IsInAction()) {
        EndTheWar();
    }
}

// As the war board's request button, through the request dialog that it opens: for nothing once the last request's
// wait is over and for crystals within it, while the war troops have room. Now and then the player taps the dialog's
// button twice at once, which sends once: the dialog closes at the first tap.
std::string HoldingsWalk::RequestWarTroops() {
    if (!FightsInTheWar() && !IntoTheWarsAction()) {
        return {};
    }
    if (SquadUtils::IsPlayerSquadWarTroopsAtMaxCapacity()) {
        return {};
    }
    const std::string me = Player().PlayerId;
    const int32_t crystals = Player().CurrentCrystalsAmount();
    // The player's war requests as the squad's feed on the server holds them, newest last.
    const auto kept = [&] {
        std::vector<std::string> ids;
        for (const nlohmann::json& message :
             mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})) {
            if (message.value("type", "") == "troopRequest" && message.value("playerId", "") == me &&
                message.value("data", nlohmann::json::object()).contains("warId")) {
                ids.push_back(message.at("id"));
            }
        }
        return ids;
    };
    const std::vector<std::string> before = kept();
    const bool twice = Roll(3) == 0;
    const bool free = SquadUtils::CanSendFreeTroopRequest(Service::ServerAPI->ServerTime(),
                                                          Service::SquadController->StateManager->WarTroopRequestDate);
    if (!soak::AskThroughTheTroopRequestDialog(game, true, twice)) {
        return {};
    }
    game.SyncWithServer();
    game.Advance(2s);
    game.SyncWithServer();
    const std::string paid = crystals > Player().CurrentCrystalsAmount()
                                 ? Concat(" for ", crystals - Player().CurrentCrystalsAmount(), " crystals")
                                 : std::string();
    // Two quick taps send one request, free or paid for.
    const std::vector<std::string> after = kept();
    const auto added = std::ranges::count_if(after, [&](const std::string& id) { return !Contains(before, id); });
    if (added > 1) {
        throw std::runtime_error(Concat(twice ? "two quick taps" : "a tap", " on the war troop request dialog's ",
                                        free ? "send" : "cost", " button put ", added,
                                        " requests into the squad's feed"));
    }
    // The squad mate gives to it, as his client would.
    const std::string requestId = after.empty() ? std::string() : after.back();
    const std::string asked = Concat("asked", twice ? " by two quick taps" : "", paid);
    if (requestId.empty()) {
        return asked;
    }
    const int32_t count = 1 + Roll(3);
    if (!GiveToThePlayer(mate, requestId, count, War().CurrentSquadWar->WarId)) {
        // He gives only what the war troops have room for, and what one giver may give to a request.
        return asked;
    }
    // The game hears of war troops given to the player when it fetches the war again, as it does at each of the
    // war's phases and when the board opens; the player looks at them so.
    const auto received = [] {
        const SquadMemberWarData* mine = War().GetCurrentMemberWarData();
        int32_t total = 0;
        for (const auto& troop : mine ? mine->WarTroops : decltype(mine->WarTroops)()) {
            total += troop->GetTotalAmount();
        }
        return total;
    };
    const int32_t had = received();
    Service::SquadController->UpdateCurrentSquadWar();
    game.WaitUntil([&] { return received() >= had + count; }, "the war troops given", 60s);
    game.SyncWithServer();
    RestartWithAScreenUp("the war troop request", [] { Service::SquadController->ShowTroopRequestScreen("", true); });
    return Concat(asked, ", and got ", count, " empireRifleman1 for the war");
}

// The squad mate, who fights in the war, asks for war troops, and the player gives of his own as the donation view
// lets him: no more to one request than a giver may give, by what the feed shows of his earlier gifts. Now and then
// he gives again before the feed has shown his last gift.
std::string HoldingsWalk::DonateWarTroops() {
    if (!ArmUp("give war troops") || (!FightsInTheWar() && !IntoTheWarsAction())) {
        return {};
    }
    const InventoryStorage& troops = *Player().Inventory->Troop;
    // The largest of his troops, looked for again after the waits below, in which a research that falls due
    // raises the whole stack to its next level.
    const auto largest = [&] {
        std::string uid;
        for (const std::string& owned : troops.GetItemKeys()) {
            if (troops.GetItemAmount(owned) > (uid.empty() ? 0 : troops.GetItemAmount(uid))) {
                uid = owned;
            }
        }
        return uid;
    };
    if (largest().empty() || !War().FindParticipantState(mate.Id())) {
        return {};
    }
    const std::string me = Player().PlayerId;
    // The feed offers only the requests of the war that is on.
    const std::string warId = War().CurrentSquadWar->WarId;
    const std::vector<Ref<SquadMsg>>& messages = Service::SquadController->MsgManager->GetExistingMessages();
    const auto lastRequest = [&] { return MatesLastRequest(warId); };
    // He asks anew, for nothing, which the server refuses within the wait after his last war request, as his game
    // times it from the answer; that request stays open until it is filled. War troops that are complete refuse it
    // first. Once the player has given it all that he may, or it is full, the mate pays to ask again at once.
    for (const bool payToSkip : {false, true}) {
        const SquadMsg* open = lastRequest();
        if (payToSkip && open && RoomOf(open) > 0 &&
            SquadUtils::GetDonationCount(messages, open->NotifId, me) < open->RequestData->TroopDonationLimit) {
            break;
        }
        const int64_t askedAt = game.ServerNow();
        const int32_t asked =
            mate.StatusOf(ServerAction::GUILD_WAR_TROOPS_REQUEST, {{"message", ""}, {"payToSkip", payToSkip}});
        const int64_t waitEnds = mateAskedForWarAt + int64_t{GameConstants::SQUAD_TROOP_REQUEST_THROTTLE_MINUTES} * 60;
        if (!payToSkip && asked == 0 && mateAskedForWarAt > 0 && askedAt < waitEnds) {
            throw std::runtime_error(Concat("the server took the squad mate's war troop request at ", askedAt,
                                            ", within the wait after his last one, which ends at ", waitEnds));
        }
        if (asked == static_cast<int32_t>(ServerConstants::STATUS_CODE_TOO_SOON_TO_REQUEST_TROOPS_AGAIN) &&
            (payToSkip || askedAt >= waitEnds)) {
            throw std::runtime_error(Concat("the server refused the squad mate's war troop request at ", askedAt,
                                            " as too soon, where the wait after his last one ended at ", waitEnds,
                                            payToSkip ? " and he paid to skip it" : ""));
        }
        if (asked == 0) {
            mateAskedForWarAt = askedAt;
            // The squad's feed brings it.
            const std::string last = open ? open->NotifId : std::string();
            game.WaitUntil([&] { return lastRequest() && lastRequest()->NotifId != last; }, "the mate's war request",
                           120s);
        }
        game.Advance(5s);
        game.SyncWithServer();
    }
    const SquadMsg* request = lastRequest();
    const std::string uid = largest();
    if (!request || uid.empty()) {
        return {};
    }
    const std::string requestId = request->NotifId;
    const int32_t limit = request->RequestData->TroopDonationLimit;
    const int32_t given = SquadUtils::GetDonationCount(messages, requestId, me);
    if (given >= limit) {
        return {};
    }
    // Now and then all that the view lets him give, and at once one more, which the view still lets him give as it
    // counts only what the feed has shown.
    const int32_t owned = troops.GetItemAmount(uid);
    const TroopTypeVO* type = Get<TroopTypeVO>(uid);
    const int32_t size = type ? type->Size() : 1;
    const int32_t room = RoomOf(request);
    if (room < size) {
        return {};
    }
    const bool again = Roll(2) == 0 && owned > limit - given && room >= (limit - given + 1) * size;
    const int32_t count = again ? limit - given : 1 + Roll(std::min({limit - given, owned, room / size}));
    const auto donations = [&] {
        return std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_WAR_TROOPS_DONATE));
    };
    const auto before = donations();
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateWarDonateMessage(mate.Id(), {{uid, count}}, count, requestId, nullptr, {}));
    if (again) {
        Service::SquadController->TakeAction(
            SquadMsgUtils::CreateWarDonateMessage(mate.Id(), {{uid, 1}}, 1, requestId, nullptr, {}));
    }
    game.Advance(2s);
    game.SyncWithServer();
    game.Advance(35s);
    game.SyncWithServer();
    if (donations() == before) {
        return {};
    }
    // What the feed shows of the player's gifts to the request stays within what one giver may give.
    const int32_t shown =
        SquadUtils::GetDonationCount(Service::SquadController->MsgManager->GetExistingMessages(), requestId, me);
    if (shown > limit) {
        throw std::runtime_error(Concat("the squad's feed shows ", shown, " war troops given by the player to one",
                                        " request, where one giver may give ", limit));
    }
    if (shown == given) {
        // The war troops of the mate had no room left.
        return {};
    }
    return Concat(shown - given, " ", uid, again ? ", given twice at once" : "");
}

// A war battle on the board, against a rival's war base or an outpost: troops, now and then the champion and the
// squad's troops, landed at the edge of the map, and the battle's end waited for or called.
bool HoldingsWalk::FightTheWarBattle(const std::string& target, const std::string& sendFirst,
                                     const std::string& squadTroopsRoad, bool spendTheSquadsTroops, uint32_t landFrom) {
    game.WaitForState<BattleStartState>(90s);
    game.Advance(2s);
    // The time of the battle's report, as the game sent it.
    warBattleReportedAt = 0;
    game.interceptor = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
        if (Text::Contains(request.url, "/batch/")) {
            const nlohmann::json batch = server::ParseBatchForm(request.body);
            for (const nlohmann::json& command : batch.at("commands")) {
                if (command.at("action") == ServerAction::GUILD_WAR_ATTACK_PLAYER_COMPLETE ||
                    command.at("action") == ServerAction::GUILD_WAR_ATTACK_BASE_COMPLETE) {
                    warBattleReportedAt = command.at("time");
                }
            }
        }
        return std::optional(serve(request));
    };
    game.Tap("BtnSquadwarAttack");
    game.WaitUntil(
        [] {
            const std::vector<UXElement*> screens = Service::ScreenController->ScreensFromTop();
            return Service::GameStateMachine->IsIn<BattlePlayState>() ||
                   (!screens.empty() && screens.front()->RootName() == "gui_dialog_small");
        },
        "the war battle", 90s);
    if (!Service::GameStateMachine->IsIn<BattlePlayState>()) {
        game.interceptor = nullptr;
        throw std::runtime_error(Concat("the attack was refused: ", Text::Join(game.VisibleTexts(), " | ")));
    }
    game.Advance(1s);
    // The game looked at its queues as the battle started, and looks again only once it is home.
    const bool cameDueInTheBattle =
        landFrom != 0 && !Service::ISupportController->IsBuildingFrozen(BARRACKS) && ServerTime::Time() < landFrom;
    if (const int32_t wait = GameUtils::GetTimeDifferenceSafe(landFrom, ServerTime::Time()) + 1;
        landFrom != 0 && wait > 0) {
        game.Advance(std::chrono::seconds(wait));
    }
    DeploySome(sendFirst);
    const std::string champion = UXUtils::FormatAppendedName("CheckboxTroop", Concat(CHAMPION, 1));
    if (Roll(2) == 0 && game.CanTap(champion)) {
        game.Tap(champion);
        game.TapCell(static_cast<float>(Roll(8) - 4), -21);
    }
    if (const std::string card = "CheckboxTroop (squadTroops)";
        (Roll(2) == 0 || SquadTroopsDueAgainst(squadTroopsRoad) || spendTheSquadsTroops) && game.CanTap(card)) {
        game.Tap(card);
        game.TapCell(static_cast<float>(Roll(8) - 4), -21);
        ++tally[squadTroopsRoad];
    }
    if (Roll(4) == 0 && game.CanTap("ButtonEndBattle")) {
        game.Advance(std::chrono::seconds(5 + Roll(20)));
        if (game.CanTap("ButtonEndBattle")) {
            CallTheBattlesEnd();
        }
    }
    game.WaitUntil([&] { return warBattleReportedAt != 0; }, "the war battle's report", 600s);
    game.interceptor = nullptr;
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the war battle's result", 120s);
    game.Advance(1s);
    // The game keeps a war battle out of its battle log, which has it from the next start on as its end showed it:
    // the player's attack on the target, for no loot and no medals, on his planet.
    const CurrentBattle& battle = *Service::CombatController->GetCurrentBattle();
    BattleLine line = BattleLine::Of(battle);
    line.attacker = Concat(Player().PlayerId, " attack 0 defence 0");
    line.defender = Concat(target, " attack 0 defence 0");
    line.earned = {};
    line.deducted = {};
    line.planet = Player().PlanetId();
    line.endedAt = static_cast<uint32_t>(warBattleReportedAt);
    line.units = BattleLine::UnitsSentIn(battle);
    warBattlesFought.emplace_back(battle.RecordID, line.Text());
    // As after any battle, the game is closed at its end only while nothing is due.
    if (SoonestJobEnd() > 60 && RestartWithAScreenUp("a war battle's end")) {
        TakeCardsOfTwoLevels();
        return cameDueInTheBattle;
    }
    game.Tap("ButtonPrimaryAction");
    game.WaitUntil(
        [] {
            return Service::GameStateMachine->IsIn<HomeState>() ||
                   (Service::GameStateMachine->IsIn<WarBoardState>() &&
                    Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>());
        },
        "the war board", 90s);
    LeaveTheWarBoard();
    TakeCardsOfTwoLevels();
    return cameDueInTheBattle;
}

void HoldingsWalk::LeaveTheWarBoard() {
    const auto onTheBoard = [] { return Service::GameStateMachine->IsIn<WarBoardState>(); };
    if (onTheBoard()) {
        // A restart with the reward's crate opening up leaves the game at home, with no board to leave.
        const auto wayHome = [&] {
            return !onTheBoard() || game.CanTap("BtnCloseSquadWar") || game.CanTap("BtnPrimary");
        };
        // A celebration that waits for another screen to close comes up a moment after it. A war that ended while the
        // player was on its board brings its celebration over the board, and he collects there.
        for (int32_t second = 0; second < 5 && !wayHome(); ++second) {
            game.Advance(1s);
            CloseTheCelebrations();
            if (game.CanTap("BtnCollectSquadWarEndCeleb")) {
                Note(CollectFromTheWarsCelebration() ? "  collect the war's reward over the board"
                                                     : "  the war's reward over the board had expired");
            }
        }
        game.WaitUntil(wayHome, "the way home from the board", 60s);
        if (onTheBoard()) {
            game.Tap(game.CanTap("BtnCloseSquadWar") ? "BtnCloseSquadWar" : "BtnPrimary");
        }
    }
    game.WaitForState<HomeState>(90s);
    game.Advance(2s);
}

bool HoldingsWalk::SquadTroopsDueAgainst(const std::string& squadTroopsRoad) const {
    return walkLength >= EVERY_ROAD_WITHIN && !tally.contains(squadTroopsRoad);
}

// The war board is due while a road that only a war battle takes is still to be taken: the squad's troops against
// either kind of target, and the two queues that wait for the room that a war battle makes; and while only a war
// battle that spends the squad's troops makes the room that the mates' gifts are to fill.
bool HoldingsWalk::WarBoardDue() {
    return SquadTroopsDueAgainst(SQUAD_TROOPS_AGAINST_A_RIVAL) || SquadRoomDueForTheAsk() ||
           SquadTroopsDueAgainst(SQUAD_TROOPS_AGAINST_AN_OUTPOST) ||
           (walkLength >= EVERY_ROAD_WITHIN &&
            (!tally.contains(QUEUE_THROUGH_A_WAR_BATTLE) || !tally.contains(QUEUE_INTO_A_WAR_BATTLE)));
}

// A rival's war base or an outpost, whichever the walk has attacked less often, or first the kind that the squad's
// troops are yet to go against; the other when the board offers none of it. Every walk is to take both.
std::string HoldingsWalk::AttackOnTheWarBoard() {
    const auto taken = [&](const std::string& road) { return tally.contains(road) ? tally.at(road) : 0; };
    const bool rivalFirst = SquadTroopsDueAgainst(SQUAD_TROOPS_AGAINST_A_RIVAL) ||
                            (!SquadTroopsDueAgainst(SQUAD_TROOPS_AGAINST_AN_OUTPOST) &&
                             taken("attack a war rival") <= taken("attack an outpost"));
    for (const bool rival : {rivalFirst, !rivalFirst}) {
        if (std::string done = rival ? AttackAWarRival() : AttackAnOutpost(); !done.empty()) {
            ++tally[rival ? "attack a war rival" : "attack an outpost"];
            return Concat(rival ? "the rival " : "the outpost ", done);
        }
    }
    return {};
}

// One of the war's targets, scouted from the war board and fought; answers which, with what the squad lost.
std::string HoldingsWalk::AttackOneOf(const std::vector<std::string>& targets,
                                      const std::function<bool(const std::string&)>& scout,
                                      const std::string& squadTroopsRoad) {
    if (targets.empty()) {
        return {};
    }
    // A player who is to send the squad's troops in and has none asks for them first.
    if (SquadTroopsDueAgainst(squadTroopsRoad) && SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() == 0) {
        if (const std::string asked = AskForTroops(); !asked.empty()) {
            Note(Concat("  to send the squad's troops into the war battle: ", asked));
        }
    }
    // A player who is yet to ask as the mates' gifts fill the room, and has no room left for them, sends the squad's
    // troops in; his squad building is counted while he is home.
    const bool spendTheSquadsTroops = SquadRoomDueForTheAsk();
    const std::string target = OneOf(targets);
    // Now and then he leaves troops or starships in training as he goes, which come due in the battle, or a queue
    // behind a full room, which waits for the room that the battle makes: he sends in of the kind that waits.
    // A walk that is to take every road leaves such a queue at each war battle until it has fought one with it.
    std::string waiting;
    const bool queueDue = walkLength >= EVERY_ROAD_WITHIN && !tally.contains(QUEUE_THROUGH_A_WAR_BATTLE);
    // Or a queue behind the army's last room, whose first unit without room comes due in the battle; a walk that is
    // to take every road takes that too, once it has taken the queue through a battle.
    uint32_t landFrom = 0;
    const bool intoDue = walkLength >= EVERY_ROAD_WITHIN && !queueDue && !tally.contains(QUEUE_INTO_A_WAR_BATTLE);
    if (intoDue || Roll(8) == 0) {
        if (waiting = QueueIntoAWarBattle(landFrom); !waiting.empty()) {
            Note(Concat("  to train into the war battle: riflemen behind the army's last room, due from ", landFrom));
        }
    } else if (queueDue || Roll(3) != 0) {
        const bool starships = Roll(2) == 0;
        if (queueDue || Roll(2) == 0) {
            if (waiting = QueueBehindAFullRoom(starships); !waiting.empty()) {
                Note(Concat("  to train through the war battle: a queue behind a full room, ", waiting, " first"));
            }
        } else if (const std::string queued = starships ? TrainStarships() : Train(); !queued.empty()) {
            game.SyncWithServer();
            Note(Concat("  to train through the war battle: ", queued));
            ++tally["train through a war battle"];
        }
    }
    const DefenceWatch watch;
    if (!scout(target)) {
        return {};
    }
    const bool cameDue = FightTheWarBattle(target, waiting, squadTroopsRoad, spendTheSquadsTroops, landFrom);
    // What the battle's end let go of a queue that waited for its room is held against the server's at once, while
    // the queue runs: by a restart, as an absence would buy the queue out first.
    if (!waiting.empty()) {
        ++tally[landFrom == 0 ? QUEUE_THROUGH_A_WAR_BATTLE
                : cameDue     ? QUEUE_INTO_A_WAR_BATTLE
                              : "queue into a war battle whose start found it due"];
        if (Service::GameStateMachine->IsIn<HomeState>()) {
            RestartAndCompare(currentStep, Moment::Settled, {}, true);
        }
    }
    return Concat(target, watch.Losses());
}

// The army holds all but the room of ten riflemen, and the barracks queues twenty behind them: those that find room
// come due before the war battle's start or in it, and the first that finds none half a minute on, after the start,
// where the game, which looked at its queues as the battle started, looks again only once it is home.
std::string HoldingsWalk::QueueIntoAWarBattle(uint32_t& due) {
    constexpr int32_t ROOM_LEFT = 10;
    TroopTypeVO* rifleman = RiflemenUpToTheRoomOf(ROOM_LEFT);
    if (!rifleman) {
        return {};
    }
    for (int32_t unit = 0; unit < 2 * ROOM_LEFT && ContractUtils::HasCapacityForTroop(Entity(BARRACKS), 1) &&
                           rifleman->Credits() <= Player().CurrentCreditsAmount();
         ++unit) {
        Service::ISupportController->StartTroopTrainContract(rifleman, Entity(BARRACKS));
    }
    game.SyncWithServer();
    const std::vector<Contract*> queued = Service::ISupportController->FindAllTroopContractsForBuilding(BARRACKS);
    if (std::ssize(queued) <= ROOM_LEFT) {
        return {};
    }
    due = queued[ROOM_LEFT]->ContractTO->EndTime;
    return rifleman->Uid();
}

// Against a rival's war base that has uplinks left and is not under attack.
std::string HoldingsWalk::AttackAWarRival() {
    if (!ArmUp("attack in the war") || !IntoTheWarsAction()) {
        return {};
    }
    std::vector<std::string> rivals;
    for (const auto& rival : War().GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants) {
        if (std::string why; War().CanScoutWarMember(rival->SquadMemberId, why)) {
            rivals.push_back(rival->SquadMemberId);
        }
    }
    return AttackOneOf(
        rivals, [](const std::string& rival) { return War().ScoutWarMember(rival); }, SQUAD_TROOPS_AGAINST_A_RIVAL);
}

// An outpost that the squad does not hold, and that nobody attacks.
std::string HoldingsWalk::AttackAnOutpost() {
    if (!ArmUp("attack an outpost") || !IntoTheWarsAction()) {
        return {};
    }
    std::vector<std::string> outposts;
    const std::string squad = CurrentSquad()->SquadID;
    for (const auto& outpost : War().CurrentSquadWar->BuffBases) {
        if (std::string why; outpost->OwnerId != squad && War().CanScoutBuffBase(outpost.Get(), why) &&
                             War().CanAttackBuffBase(outpost.Get()) == SquadWarScoutState::AttackAvailable) {
            outposts.push_back(outpost->BuffBaseId);
        }
    }
    return AttackOneOf(
        outposts, [](const std::string& outpost) { return War().ScoutBuffBase(outpost); },
        SQUAD_TROOPS_AGAINST_AN_OUTPOST);
}

// The war's reward, from the celebration that its end brings up; a war still on is let end first.
std::string HoldingsWalk::CollectTheWarsReward() {
    if (!War().GetCurrentPlayerCurrentWarReward()) {
        if (!FightsInTheWar() && !IntoTheWarsAction()) {
            return {};
        }
        EndTheWar();
        game.WaitUntil([] { return War().GetCurrentPlayerCurrentWarReward() != nullptr; }, "the war's reward", 90s);
    }
    const std::string warId = War().GetCurrentPlayerCurrentWarReward()->WarId;
    // Now and then the reward is left to its last seconds, and the game fetches the war data again then by its clock,
    // which lags the server's: the server's answer is to list the reward by the time at which the player acted, as
    // the game still offers it. Its expiry, days after the war, is brought forward on the server, and a first fetch
    // tells the game. A walk that is to take every road does so until it has.
    if (Roll(4) == 0 || (walkLength >= EVERY_ROAD_WITHIN && !tally.contains(FETCH_IN_A_REWARDS_LAST_SECONDS))) {
        const int64_t expiry = game.ServerNow() + 30;
        const std::string me = Player().PlayerId;
        game.Server().WithWorld([&](server::World& world) {
            nlohmann::json player = world.Player(me);
            player[server::SERVER_NOTES]["warRewards"][warId]["expiry"] = expiry;
            world.SavePlayer(me, player);
        });
        const auto fetch = [this] {
            Service::SquadController->ServerManager->QueueUpdateCurrentMemberWarData();
            game.SyncWithServer();
        };
        const auto listed = [&] {
            const SquadMemberWarData* mine = War().GetCurrentMemberWarData();
            return mine && std::ranges::any_of(mine->WarRewards, [&](const auto& reward) {
                       return reward->WarId == warId && reward->ExpireDate == expiry;
                   });
        };
        fetch();
        if (!listed()) {
            return {};
        }
        if (const int32_t wait =
                GameUtils::GetTimeDifferenceSafe(static_cast<uint32_t>(expiry) - 2, ServerTime::Time());
            wait > 0) {
            game.Advance(std::chrono::seconds(wait));
        }
        const int32_t left = GameUtils::GetTimeDifferenceSafe(static_cast<uint32_t>(expiry), ServerTime::Time());
        fetch();
        if (left > 0 && !listed()) {
            throw std::runtime_error(Concat("the war data that the game fetched ", left,
                                            " s before the expiry of the reward of ", warId,
                                            " by its clock left the reward out, which the game offered until then"));
        }
        ++tally[FETCH_IN_A_REWARDS_LAST_SECONDS];
        return Concat("the reward of ", warId, " fetched ", left, " s before its expiry");
    }
    if (!War().ShowWarEndedScreen()) {
        return {};
    }
    game.WaitUntil(
        [] { return Service::ScreenController->GetHighestLevelScreen<SquadWarEndCelebrationScreen>() != nullptr; },
        "the war's celebration");
    game.Advance(1s);
    if (RestartWithAScreenUp("the war's celebration")) {
        return Concat("the reward of ", warId, " left uncollected");
    }
    if (!CollectFromTheWarsCelebration()) {
        return Concat("the reward of ", warId, ", which had expired");
    }
    return Concat("the reward of ", warId);
}

void HoldingsWalk::CloseTheCelebrations() {
    for (int32_t screen = 0; screen < 3 && Service::ScreenController->GetHighestLevelScreen<RigCelebrationScreen>();
         ++screen) {
        game.Tap("ButtonPrimaryAction");
        game.Advance(1s);
    }
}

bool HoldingsWalk::CollectFromTheWarsCelebration() {
    const auto claims = [&] {
        return std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_WAR_CLAIM));
    };
    const auto before = claims();
    CloseTheCelebrations();
    game.Tap("BtnCollectSquadWarEndCeleb");
    game.SyncWithServer();
    game.Advance(2s);
    if (claims() == before) {
        // The words close as any alert does.
        game.WaitUntil([&] { return game.CanTap("BtnPrimary"); }, "the words that the reward has expired", 30s);
        game.Tap("BtnPrimary");
        game.Advance(1s);
        return false;
    }
    TapThroughTheOpening();
    return true;
}

}  // namespace kelvos::holdings
