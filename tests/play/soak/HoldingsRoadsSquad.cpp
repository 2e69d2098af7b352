#include "game/economy/rules/Prices.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/BattleLogRules.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/server/ServerConstants.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squads/SquadUtils.h"
#include "game/squads/TroopDonationTrackController.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/Squad.h"
#include "game/squads/records/SquadMsg.h"
#include "game/squads/screens/SquadMsgChatDisplay.h"
#include "game/squads/screens/SquadScreenConfirmPerkUpgradeView.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/events/PerkRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/CurrencyShortfall.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"
#include "play/soak/ScreenSends.h"
#include "play/soak/SquadAtWar.h"
#include "server/BattleActions.h"
#include "server/Residents.h"
#include "server/RuleBook.h"
#include "server/SaveFolder.h"
#include "server/World.h"
#include "support/SquadPolls.h"
#include "support/TestBasics.h"

namespace kelvos::holdings {

Squad* HoldingsWalk::CurrentSquad() {
    return Service::SquadController->StateManager->GetCurrentSquad();
}

std::string HoldingsWalk::JoinTheSquad() {
    if (CurrentSquad()) {
        return {};
    }
    // By the join button of the squad's row, which the squad, open to all and of his side, always offers him.
    if (const soak::OfferedJoin offered = soak::OfferedJoinTo(game, squadId); offered.offer != soak::JoinOffer::Join) {
        throw std::runtime_error(Concat("the squad's row offers the player no join: ", offered.why));
    }
    Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(squadId, "soak", nullptr, {}));
    game.WaitUntil([] { return CurrentSquad() != nullptr; }, "the squad");
    game.Advance(1s);
    return squadId;
}

std::string HoldingsWalk::LeaveTheSquad() {
    // The player mostly stays, once he has left at all.
    if (!CurrentSquad() || (tally.contains("leave the squad") && Roll(3) != 0)) {
        return {};
    }
    // The squad screen lets nobody of a war party leave while the party is searched for or at war. A player who has
    // never left waits for the war's end, as the war roads keep his squad at war most of the time.
    if (!SquadUtils::CanLeaveSquad() && !tally.contains("leave the squad")) {
        LetTheWarEnd();
    }
    if (!SquadUtils::CanLeaveSquad()) {
        return {};
    }
    Service::SquadController->TakeAction(SquadMsgUtils::CreateLeaveSquadMessage(nullptr, {}));
    game.WaitUntil([] { return CurrentSquad() == nullptr; }, "leaving the squad");
    game.Advance(1s);
    game.SyncWithServer();
    return squadId;
}

// Asks the squad for troops, and the squad mate sends some, as his client would.
int32_t HoldingsWalk::SquadTroopsFrom(const std::string& senderId) {
    int32_t total = 0;
    for (const SquadDonatedTroop* troop : Service::SquadController->StateManager->Troops) {
        total += GetOr(troop->SenderAmounts, senderId);
    }
    return total;
}

int32_t HoldingsWalk::SquadTroopCount() {
    int32_t total = 0;
    for (const SquadDonatedTroop* troop : Service::SquadController->StateManager->Troops) {
        total += troop->GetTotalAmount();
    }
    return total;
}

std::string HoldingsWalk::RequestTroops() {
    // A player who has left the squad joins it again to ask, as he does to give.
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to ask for troops: ", joined));
        ++tally["join the squad"];
    }
    std::string done = AskForTroops(true);
    // A player in a hurry asks once more at once, which the button lets him do for crystals within the wait.
    if (!done.empty() && Roll(2) == 0) {
        if (const std::string again = AskForTroops(); !again.empty()) {
            done += "; at once again: " + again;
        }
    }
    return done;
}

// As the squad building's button, which asks only while it has room, for nothing once the last request's wait is
// over and for crystals within it; the squad mate then sends some, as his client would.
std::string HoldingsWalk::AskForTroops(bool mayRace) {
    const int32_t room =
        game.Building(KeyOfType(SQUAD_BUILDING)).Storage() - SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer();
    if (room <= 0) {
        return {};
    }
    const int32_t crystals = Player().CurrentCrystalsAmount();
    const int32_t given = SquadTroopsFrom(mate.Id());
    // The game has heard of every gift by now, so the server refuses the request as full only where the two count the
    // squad building's room otherwise; the road of the race expects that refusal after the gifts that it waits for.
    const auto refusedAsFull = [&] {
        return std::ranges::count_if(game.Log().Lines(), [](const std::string& line) {
            return Text::Contains(line, "Refused guild.troops.request: the squad building is full");
        });
    };
    const auto refusedBefore = refusedAsFull();
    // Through the request dialog that the button opens.
    if (!soak::AskThroughTheTroopRequestDialog(game, false)) {
        return {};
    }
    game.SyncWithServer();
    if (refusedAsFull() > refusedBefore) {
        throw std::runtime_error(
            Concat("the server refused as full a troop request for which the game showed room for ", room,
                   " in the squad building"));
    }
    const std::string paid = crystals > Player().CurrentCrystalsAmount()
                                 ? Concat(" for ", crystals - Player().CurrentCrystalsAmount(), " crystals")
                                 : std::string();
    const std::string me = Player().PlayerId;
    const std::string requestId = PlayersLastRequest();
    if (requestId.empty()) {
        return "asked" + paid;
    }
    // Now and then the squad mates' gifts to this request fill the room, and the player asks again at once; a walk
    // that is to take every road does so until it has. Each giver may give so much to one request, so a fresh one.
    // A resident's gift gives the last of the room half the time, until a walk that is to take every road has met it.
    const bool residentDue = walkLength >= EVERY_ROAD_WITHIN && !tally.contains(ASK_AS_A_RESIDENTS_GIFT_FILLS_THE_ROOM);
    if (mayRace && (Roll(4) == 0 || residentDue ||
                    (walkLength >= EVERY_ROAD_WITHIN && !tally.contains(ASK_AS_A_GIFT_FILLS_THE_ROOM)))) {
        const bool byAResident = residentDue || (tally.contains(ASK_AS_A_GIFT_FILLS_THE_ROOM) && Roll(2) == 0);
        if (const std::string raced = AskAsAGiftFillsTheRoom(requestId, byAResident); !raced.empty()) {
            return Concat("asked", paid, "; ", raced);
        }
    }
    const int32_t count = 1 + Roll(4);
    if (!GiveToThePlayer(mate, requestId, count)) {
        // He gives only what the squad building has room for.
        return "asked" + paid;
    }
    // The squad's feed brings the troops to the squad building.
    game.WaitUntil([&] { return SquadTroopsFrom(mate.Id()) >= given + count; }, "the squad mate's troops", 120s);
    game.SyncWithServer();
    return Concat("asked", paid, ", and got ", count, " empireRifleman1");
}

// A squad mate's gift of riflemen to the player's request, or to his request for the war: taken within the room that
// the server holds the player's squad building, or his war troops, to have left and within what one giver may still
// give to one request, and refused otherwise. Answers whether it was taken.
bool HoldingsWalk::GiveToThePlayer(ProtocolPlayer& giver, const std::string& requestId, int32_t count,
                                   const std::string& warId) {
    constexpr const char* RIFLEMAN = "empireRifleman1";
    int32_t room = game.Building(KeyOfType(SQUAD_BUILDING)).Storage();
    game.Server().WithWorld([&](server::World& world) {
        const nlohmann::json received =
            warId.empty()
                ? world.Player(Player().PlayerId).at("playerModel").value("donatedTroops", nlohmann::json::object())
                : nlohmann::json::parse(world.Setting("war." + warId))
                      .value("donatedTroops", nlohmann::json::object())
                      .value(Player().PlayerId, nlohmann::json::object());
        for (const auto& [uid, senders] : received.items()) {
            const TroopTypeVO* type = Get<TroopTypeVO>(uid);
            for (const nlohmann::json& amount : senders) {
                room -= (type ? type->Size() : 1) * amount.get<int32_t>();
            }
        }
    });
    int32_t& given = givenToRequests[requestId][giver.Id()];
    const bool takes = given + count <= GameConstants::MAX_PER_USER_TROOP_DONATION &&
                       count * Get<TroopTypeVO>(RIFLEMAN)->Size() <= room;
    const std::string action =
        warId.empty() ? ServerAction::GUILD_TROOPS_DONATE : ServerAction::GUILD_WAR_TROOPS_DONATE;
    const int32_t status = giver.StatusOf(
        action, {{"recipientId", Player().PlayerId}, {"requestId", requestId}, {"troopsDonated", {{RIFLEMAN, count}}}});
    if (status != (takes ? 0 : static_cast<int32_t>(ServerConstants::STATUS_CODE_NOT_ENOUGH_GUILD_TROOP_CAPACITY))) {
        throw std::runtime_error(Concat("the server answered a squad mate's gift of ", count, " ", RIFLEMAN,
                                        " to the player's request ", requestId, warId.empty() ? "" : " for the war",
                                        ", from a giver who had given ", given, " to it, with room for ", room,
                                        " left, with status ", status));
    }
    given += takes ? count : 0;
    refusedGifts[Concat("Refused ", action)] += takes ? 0 : 1;
    return takes;
}

std::string HoldingsWalk::PlayersLastRequest() {
    std::string requestId;
    for (const nlohmann::json& message :
         mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}})) {
        if (message.value("type", "") == "troopRequest" && message.value("playerId", "") == Player().PlayerId &&
            !message.value("data", nlohmann::json::object()).contains("warId")) {
            requestId = message.at("id");
        }
    }
    return requestId;
}

// The squad mates fill what room the player's squad building has left, as his last request asked, and the player asks
// again at once, for crystals within the wait, as his game still shows the room: it hears of the gift only at its next
// poll. The server tells him that his squad has changed and gives back what he paid. Where `byAResident`, a resident of
// the server who has come to the squad gives the last of it, as residents give on their turns.
std::string HoldingsWalk::AskAsAGiftFillsTheRoom(const std::string& requestId, bool byAResident) {
    const int32_t capacity = game.Building(KeyOfType(SQUAD_BUILDING)).Storage();
    const int32_t room = capacity - SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer();
    // The resident gives the last rifleman of the room.
    const int32_t residentGives = byAResident ? 1 : 0;
    if (room < residentGives + 1) {
        return {};
    }
    // He opens the request dialog while his game shows the room, and taps it once the gifts have filled it: within the
    // wait after his last request, the dialog offers the cost button whatever the room.
    if (!soak::OpenTheTroopRequestDialog(game, false)) {
        return {};
    }
    // Each giver may give so much to one request: the third member of the squad gives what the mate may not.
    int32_t left = room - residentGives;
    for (ProtocolPlayer* giver : {&mate, &fighter}) {
        for (int32_t count = std::min(left, GameConstants::MAX_PER_USER_TROOP_DONATION); count > 0 && left > 0;) {
            const bool taken = GiveToThePlayer(*giver, requestId, count);
            left -= taken ? count : 0;
            count = taken ? std::min(left, count) : count - 1;
        }
    }
    // What was given shows at the next poll, before the player asks as the squad building's button does.
    if (left < room - residentGives) {
        game.WaitUntil(
            [&] { return SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() >= capacity - residentGives - left; },
            "the squad mates' troops", 120s);
    }
    if (left > 0) {
        soak::CloseTheTroopRequestDialog(game);
        return {};
    }
    const int32_t crystals = Player().CurrentCrystalsAmount();
    const auto askAgain = [&] {
        if (!soak::SendFromTheTroopRequestDialog(game)) {
            throw std::runtime_error(Concat(
                "the troop request dialog, opened before the squad mates' gifts of ", room,
                " empireRifleman1, offered no button to ask again at once: ", Text::Join(game.VisibleTexts(), " | ")));
        }
        game.SyncWithServer();
        game.Advance(1s);
        if (!soak::IsOvertakenToldShown(game)) {
            throw std::runtime_error(Concat("the troop request after the squad mates' ",
                                            byAResident ? "and a resident's " : "", "gifts of ", room,
                                            " empireRifleman1 filled the squad building was not told that the squad "
                                            "has changed: ",
                                            Text::Join(game.VisibleTexts(), " | ")));
        }
        game.Tap("BtnPrimary");
        game.WaitUntil([&] { return SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() >= capacity; },
                       "the squad mates' troops", 120s);
        game.SyncWithServer();
    };
    // The resident's gift comes after the game's last poll, and he stays until the game has heard of it.
    if (byAResident) {
        if (!GiveAsAResident(requestId, askAgain)) {
            soak::CloseTheTroopRequestDialog(game);
            return {};
        }
    } else {
        askAgain();
    }
    ++tally[byAResident ? ASK_AS_A_RESIDENTS_GIFT_FILLS_THE_ROOM : ASK_AS_A_GIFT_FILLS_THE_ROOM];
    return Concat(byAResident ? "the squad mates' and a resident's gifts of " : "the squad mates' gifts of ", room,
                  " empireRifleman1 filled the room, and a request after them for ",
                  crystals - Player().CurrentCrystalsAmount(), " crystals was told that the squad has changed");
}

// A resident of the player's side, a member of a squad of residents that takes anyone, comes to the player's squad and
// gives one rifleman to the request through the server's own way for residents, with the troops that residents have
// at hand on their turns; once the player has done what follows, he goes back to his squad. Answers whether the gift
// was taken; what the server refused the resident is noted.
bool HoldingsWalk::GiveAsAResident(const std::string& requestId, const std::function<void()>& then) {
    const server::RuleBook rules(PackedContentFolder());
    const server::SaveFolder saves(game.ServerFolder());
    std::mt19937_64 residentRandom(random());
    int64_t seen = 0;
    std::string residentId;
    std::string homeSquadId;
    const auto act = [&](server::World& world, const std::string& action, const nlohmann::json& args) {
        server::ResidentTurn turn = {world, rules, saves, residentId, game.ServerNow(), residentRandom};
        return turn.Act(action, args).has_value();
    };
    bool given = false;
    game.Server().WithWorld([&](server::World& world) {
        const std::vector<std::pair<int64_t, std::string>> noted = world.ResidentRefusalsAfter(0);
        seen = noted.empty() ? 0 : noted.back().first;
        for (const std::string& id : world.ResidentIds()) {
            const std::optional<server::SquadMembership> membership = world.MembershipOf(id);
            if (membership && membership->rank == server::SquadRank::Member &&
                world.ExistingSquad(membership->squadId).openEnrollment &&
                world.Player(id)["playerModel"].value("faction", "") == "empire") {
                residentId = id;
                homeSquadId = membership->squadId;
                break;
            }
        }
        if (residentId.empty() || !act(world, ServerAction::GUILD_LEAVE, nlohmann::json::object()) ||
            !act(world, ServerAction::GUILD_JOIN, {{"guildId", squadId}})) {
            return;
        }
        nlohmann::json resident = world.Player(residentId);
        resident["playerModel"]["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"] = {{"amount", 10},
                                                                                                     {"capacity", -1}};
        world.SavePlayer(residentId, resident);
        given = act(world, ServerAction::GUILD_TROOPS_DONATE,
                    {{"recipientId", Player().PlayerId},
                     {"requestId", requestId},
                     {"troopsDonated", {{"empireRifleman1", 1}}}});
    });
    if (given) {
        then();
    }
    bool left = false;
    game.Server().WithWorld([&](server::World& world) {
        if (const std::optional<server::SquadMembership> membership = world.MembershipOf(residentId);
            membership && membership->squadId == squadId) {
            left = act(world, ServerAction::GUILD_LEAVE, nlohmann::json::object());
            act(world, ServerAction::GUILD_JOIN, {{"guildId", homeSquadId}});
        }
        for (const auto& [number, refusal] : world.ResidentRefusalsAfter(seen)) {
            Note(Concat("  the resident was refused ", refusal));
        }
    });
    // The game hears of his leave at its next poll, before the walk looks at the squad again.
    if (left) {
        game.WaitUntil(
            [&] {
                const Squad* squad = CurrentSquad();
                return !squad || std::ranges::none_of(squad->MemberList, [&](const SquadMember* member) {
                    return member->MemberID == residentId;
                });
            },
            "the resident's leave", 60s);
    }
    return given;
}

bool HoldingsWalk::AskAsTheRoomFillsDue() const {
    return walkLength >= EVERY_ROAD_WITHIN &&
           (!tally.contains(ASK_AS_A_GIFT_FILLS_THE_ROOM) || !tally.contains(ASK_AS_A_RESIDENTS_GIFT_FILLS_THE_ROOM));
}

// The squad mates' gifts fill what room there is, and the resident's road wants two: one for the mates and one for
// him. The squad's troops leave the squad building only in a battle.
bool HoldingsWalk::SquadRoomDueForTheAsk() {
    constexpr int32_t ROOM_FOR_BOTH = 2;
    return AskAsTheRoomFillsDue() && game.Building(KeyOfType(SQUAD_BUILDING)).Storage() -
                                             SquadUtils::GetDonatedTroopStorageUsedByCurrentPlayer() <
                                         ROOM_FOR_BOTH;
}

const SquadMsg* HoldingsWalk::MatesLastRequest(const std::string& warId) const {
    const std::vector<Ref<SquadMsg>>& messages = Service::SquadController->MsgManager->GetExistingMessages();
    const auto found = std::ranges::find_if(messages.rbegin(), messages.rend(), [&](const Ref<SquadMsg>& message) {
        return message->Type == SquadMsgType::TroopRequest && message->OwnerData &&
               message->OwnerData->PlayerId == mate.Id() && message->RequestData &&
               message->RequestData->WarId == warId;
    });
    return found == messages.rend() ? nullptr : found->Get();
}

int32_t HoldingsWalk::RoomOf(const SquadMsg* request) {
    int32_t used = 0;
    for (const Ref<SquadMsg>& message : Service::SquadController->MsgManager->GetExistingMessages()) {
        if (message->DonationData && message->DonationData->RequestId == request->NotifId) {
            for (const auto& [troop, count] : message->DonationData->Donations) {
                const TroopTypeVO* type = Get<TroopTypeVO>(troop);
                used += count * (type ? type->Size() : 1);
            }
        }
    }
    return request->RequestData->StartingAvailableCapacity - used;
}

// The squad mate's squad building, once it is full, takes no request: he sends what it holds into an attack of his
// own, as his game lets him, which makes room for more; answers whether he did.
bool HoldingsWalk::SpendTheMatesSquadTroops() {
    const nlohmann::json model = mate.LogIn();
    const BuildingTypeVO* building = Get<BuildingTypeVO>(MATES_SQUAD_BUILDING);
    nlohmann::json held = nlohmann::json::object();
    int32_t used = 0;
    const nlohmann::json donated = model.value("donatedTroops", nlohmann::json::object());
    for (const auto& [uid, senders] : donated.items()) {
        int32_t count = 0;
        for (const auto& [sender, amount] : senders.items()) {
            count += amount.get<int32_t>();
        }
        const TroopTypeVO* type = Get<TroopTypeVO>(uid);
        used += count * (type ? type->Size() : 1);
        held[uid] = count;
    }
    if (!building || used < building->Storage()) {
        return false;
    }
    // The player is in his game, which the search offers nobody.
    const nlohmann::json target = mate.Search();
    mate.Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
    mate.Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                           {"stars", 0},
                                           {"baseDamagePercent", 0},
                                           {"damagedBuildings", nlohmann::json::object()},
                                           {"defendingUnitsKilled", nlohmann::json::object()},
                                           {"attackingUnitsKilled", held},
                                           {"attackerGuildTroopsSpent", held},
                                           {"loot", nlohmann::json::object()},
                                           {"replayData", nlohmann::json::object()}});
    Note(Concat("  the squad mate's squad building is full: he spends ", used, " of its room in an attack"));
    return true;
}

// Somebody comes to the squad and goes again, time after time, until the feed has more new messages than the server
// keeps behind a request: the player's game hears of them only at its next poll. The games that run have polled once
// more first, the player's and the squad mate's, so that the feed keeps nothing for them of what came before: what
// keeps the request then is the rule of a member's last one.
void HoldingsWalk::MoveTheFeedOn() {
    AfterTheNextSquadPoll(game);
    // The mate's game asks from the newest message that its last poll brought, as a running game does.
    const auto newestOf = [](const nlohmann::json& feed) {
        int64_t newest = 0;
        for (const nlohmann::json& message : feed) {
            newest = std::max(newest, ParseInt64(message.value("id", "")).value_or(0));
        }
        return newest;
    };
    const nlohmann::json brought =
        mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET, {{"since", 0}, {"battleVersion", "32.0"}});
    mate.Do(ServerAction::GUILD_NOTIFICATIONS_GET,
            {{"afterId", newestOf(brought)}, {"since", 0}, {"battleVersion", "32.0"}});
    for (size_t visit = 0; visit <= server::World::FEED_LENGTH / 2; ++visit) {
        passer.Do(ServerAction::GUILD_JOIN, {{"guildId", squadId}});
        passer.Do(ServerAction::GUILD_LEAVE);
    }
}

// The squad mate asks, and the player gives of his own troops, training some first if he has none.
std::string HoldingsWalk::DonateTroops() {
    if (!ArmUp("give troops")) {
        return {};
    }
    // A player who has left the squad joins it again to give, as he does to invest.
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to give troops: ", joined));
        ++tally["join the squad"];
    }
    const std::string me = Player().PlayerId;
    // Whether the request leaves the player something to give: room, and gifts of his within one giver's limit.
    const auto takesMore = [&](const SquadMsg* open) {
        return open && RoomOf(open) > 0 &&
               SquadUtils::GetDonationCount(Service::SquadController->MsgManager->GetExistingMessages(), open->NotifId,
                                            me) < open->RequestData->TroopDonationLimit;
    };
    SpendTheMatesSquadTroops();
    // He asks anew, for nothing, which the server refuses within the wait after his last request, as his game times
    // it from the answer; that request stays open until it is filled. Now and then he asks twice at once. Once the
    // player has given his last request all that he may, or it is full, the mate pays to ask again at once. A request
    // that the server takes shows in the player's feed at its next poll.
    const int32_t free = Roll(2) == 0 ? 2 : 1;
    for (int32_t ask = 0; ask <= free; ++ask) {
        const bool payToSkip = ask == free;
        const SquadMsg* open = MatesLastRequest();
        if (payToSkip && takesMore(open)) {
            break;
        }
        const int64_t askedAt = game.ServerNow();
        const int32_t asked =
            mate.StatusOf(ServerAction::GUILD_TROOPS_REQUEST, {{"message", ""}, {"payToSkip", payToSkip}});
        const int64_t waitEnds = mateAskedAt + int64_t{GameConstants::SQUAD_TROOP_REQUEST_THROTTLE_MINUTES} * 60;
        if (!payToSkip && asked == 0 && mateAskedAt > 0 && askedAt < waitEnds) {
            throw std::runtime_error(Concat("the server took the squad mate's troop request at ", askedAt,
                                            ", within the wait after his last one, which ends at ", waitEnds));
        }
        if (asked == static_cast<int32_t>(ServerConstants::STATUS_CODE_TOO_SOON_TO_REQUEST_TROOPS_AGAIN) &&
            (payToSkip || askedAt >= waitEnds)) {
            throw std::runtime_error(Concat("the server refused the squad mate's troop request at ", askedAt,
                                            " as too soon, where the wait after his last one ended at ", waitEnds,
                                            payToSkip ? " and he paid to skip it" : ""));
        }
        if (asked == 0) {
            mateAskedAt = askedAt;
            const std::string last = open ? open->NotifId : std::string();
            game.WaitUntil(
                [&] {
                    const SquadMsg* shown = MatesLastRequest();
                    return shown && shown->NotifId != last;
                },
                "the squad mate's troop request", 120s);
        }
    }
    game.Advance(2s);
    game.SyncWithServer();
    const SquadMsg* request = MatesLastRequest();
    if (!takesMore(request)) {
        return {};
    }
    // One of his troops that the request has room for, chosen only now, after the waits above, in which a research
    // that falls due raises a whole stack to its next level.
    const InventoryStorage& troops = *Player().Inventory->Troop;
    const int32_t room = RoomOf(request);
    const auto pick = [&] {
        std::string uid;
        for (const std::string& owned : troops.GetItemKeys()) {
            const TroopTypeVO* type = Get<TroopTypeVO>(owned);
            if (troops.GetItemAmount(owned) > 0 && (type ? type->Size() : 1) <= room) {
                uid = owned;
            }
        }
        return uid;
    };
    if (pick().empty()) {
        return {};
    }
    const auto donations = [&] {
        return std::ranges::count(game.SentActions(), std::string(ServerAction::GUILD_TROOPS_DONATE));
    };
    const auto before = donations();
    const bool complete = Service::TroopDonationTrackController->IsTroopDonationProgressComplete();
    // Now and then the feed moves on by more than the server keeps between the player's last poll and his gift, while
    // his game still shows the request with its button to give; a walk that is to take every road does so until it
    // has.
    const std::string requestId = request->NotifId;
    const bool movedOn =
        Roll(3) == 0 || (walkLength >= EVERY_ROAD_WITHIN && !tally.contains(GIFT_TO_A_REQUEST_MOVED_PAST));
    if (movedOn) {
        MoveTheFeedOn();
    }
    // The donation view lists what he holds as he gives: a research that fell due while the feed moved on has raised
    // a whole stack to its next level.
    const std::string uid = pick();
    if (uid.empty()) {
        return {};
    }
    if (movedOn) {
        ++tally[GIFT_TO_A_REQUEST_MOVED_PAST];
    }
    Service::SquadController->TakeAction(
        SquadMsgUtils::CreateDonateMessage(mate.Id(), {{uid, 1}}, 1, requestId, nullptr, {}));
    game.Advance(2s);
    game.SyncWithServer();
    if (Refused("there is no such troop request")) {
        throw std::runtime_error(Concat("the server let the squad mate's troop request ", requestId, " go",
                                        movedOn ? " as the feed moved on" : "", ", while the player's game showed it"));
    }
    // His squad building may be full, or the player may have given all that one request takes.
    if (Refused("Refused guild.troops.donate") || donations() == before) {
        return {};
    }
    RestartWithAScreenUp("the squad panel", [this] {
        game.Tap("ButtonChat");
        game.Advance(1s);
    });
    if (!complete && Service::TroopDonationTrackController->IsTroopDonationProgressComplete()) {
        ++tally["earn the donation track's reward"];
        return Concat("1 ", uid, ", earning the donation track's reward");
    }
    return Concat("1 ", uid);
}

// The player shares his latest battle in the squad's feed from the chat's Replays bar, and plays it from the feed's
// row once his log has moved on past it: a whole log of residents' attacks comes while he is away. The server keeps
// his copy of the record while his share stands in the feed.
std::string HoldingsWalk::ShareABattleAndReplayIt() {
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to share a battle: ", joined));
        ++tally["join the squad"];
    }
    const BattleEntry* latest = Player().BattleHistory->GetLatestValidPvPBattle();
    if (!latest) {
        return {};
    }
    const std::string battleId = latest->RecordID;
    const auto panel = [] { return Service::ScreenController->GetHighestLevelScreen<SquadSlidingScreen>(); };
    const auto openPanel = [&] {
        game.Tap("ButtonChat");
        game.WaitUntil([&] { return panel() && panel()->IsOpen() && !ProcessingScreen::IsShowing(); }, "the feed");
        game.Advance(1s);
    };
    // The feed's row of the shared battle, if it still stands there.
    const auto sharedRow = [&]() -> const ChatItemElements* {
        UXTable* table = panel()->GetElement<UXTable>("ChatTable");
        for (int32_t index = 0; index < table->Count(); ++index) {
            const UXElement* item = table->GetItem(index);
            const auto* elements = item->Tag.TryAs<ChatItemElements>();
            if (elements && elements->Message && elements->Message->Type == SquadMsgType::ShareBattle &&
                elements->Message->ReplayData && elements->Message->ReplayData->BattleId == battleId &&
                item->Visible()) {
                return elements;
            }
        }
        return nullptr;
    };
    openPanel();
    game.Tap("BtnFilterChat");
    game.Tap("BtnReplays");
    game.Advance(1s);
    if (!game.CanTap("BtnShareReplay")) {
        game.Tap("BtnCloseSquad");
        game.Advance(2s);
        return {};
    }
    game.Tap("BtnShareReplay");
    game.WaitUntil([&] { return sharedRow() != nullptr; }, "the shared battle's row", 60s);
    game.Advance(1s);
    game.Tap("BtnCloseSquad");
    game.Advance(2s);
    server::RuleBook rules(PackedContentFolder());
    const std::string me = Player().PlayerId;
    // A restart, never an absence in which the other player attacks too: the look reads what came meanwhile from the
    // battle log, which holds exactly the residents' attacks then.
    RestartAndCompare(currentStep, Moment::Settled, {}, true, [&] {
        game.Server().WithWorld([&](server::World& world) {
            const std::string resident = world.ResidentIds().front();
            for (size_t attack = 0; attack < BattleLogRules::LENGTH; ++attack) {
                server::battle_actions::RecordUnplayedBattle(world, rules, resident, me, 0, game.ServerNow(), nullptr);
            }
        });
    });
    if (::testing::Test::HasFailure()) {
        return Concat("shared ", battleId);
    }
    // Now and then, and in a walk that is to take every road until it has, somebody comes and goes again and again
    // while the game shows the share, whose record only the share keeps now that the log has let the battle go: his
    // comings and goings push no share out, and its Replay plays.
    std::string passed;
    if (Roll(3) == 0 || (walkLength >= EVERY_ROAD_WITHIN && !tally.contains(SHARE_THROUGH_COMINGS_AND_GOINGS))) {
        MoveTheFeedOn();
        ++tally[SHARE_THROUGH_COMINGS_AND_GOINGS];
        passed = ", and somebody came and went past a feed's length";
    }
    openPanel();
    const ChatItemElements* row = sharedRow();
    // A long feed may hold the row out of sight, where the player does not scroll.
    if (!row || !game.CanTap(row->PrimaryButton->RootName())) {
        game.Tap("BtnCloseSquad");
        game.Advance(2s);
        return Concat("shared ", battleId, passed, ", whose row the feed has let go");
    }
    game.Tap(row->PrimaryButton->RootName());
    game.WaitUntil(
        [&] {
            return (Service::GameStateMachine->IsIn<BattlePlaybackState>() &&
                    !Service::WorldTransitioner->IsTransitioning()) ||
                   game.CanTap("BtnPrimary");
        },
        "the replay", 90s);
    if (!Service::GameStateMachine->IsIn<BattlePlaybackState>()) {
        throw std::runtime_error(Concat("the battle ", battleId,
                                        " that the player shared does not play from the feed's row, his log having "
                                        "moved on past it: ",
                                        Text::Join(game.VisibleTexts(), " | ")));
    }
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the replay's result", 400s);
    game.Advance(1s);
    game.Tap("ButtonPrimaryAction");
    // The replay's end leads back to where the game was before, the war board for a squad at war.
    game.WaitUntil(
        [] {
            return (Service::GameStateMachine->IsIn<HomeState>() || Service::GameStateMachine->IsIn<WarBoardState>()) &&
                   !Service::WorldTransitioner->IsTransitioning();
        },
        "the way back from the replay", 90s);
    // A war that ended meanwhile brings its celebration over the board, and the player collects there.
    game.Advance(1s);
    if (Service::GameStateMachine->IsIn<WarBoardState>() && game.CanTap("BtnCollectSquadWarEndCeleb")) {
        Note(CollectFromTheWarsCelebration()
                 ? "collect the war's reward over the board that the replay led back to"
                 : "the war's reward over the board that the replay led back to had expired");
    }
    LeaveTheWarBoard();
    TakeCardsOfTwoLevels();
    return Concat("shared ", battleId, passed, ", and played it from the feed past the log");
}

std::string HoldingsWalk::InvestInAPerk(const std::string& chosen) {
    const int32_t reputation = Player().CurrentReputationAmount();
    // Now and then the squad mate unlocks the tier instead, with reputation of his own, and a burst of news follows
    // before the player's game polls again; a walk that is to take every road does so until it has.
    const bool burst =
        chosen.empty() &&
        (Roll(8) == 0 || (walkLength >= EVERY_ROAD_WITHIN && !tally.contains(UNLOCK_A_TIER_BEFORE_A_BURST)));
    if (reputation < 1 && !burst) {
        return {};
    }
    // A player who has left the squad joins it again to invest, or a walk that drew this road only while he was
    // out would never take it; that is the road of joining too.
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        Note(Concat("join the squad to invest: ", joined));
        ++tally["join the squad"];
    }
    Squad* squad = CurrentSquad();
    const std::string level = GameUtils::GetSquadLevelUIDFromSquad(squad);
    // One of those that the perks' screen lets him put reputation into.
    std::vector<std::string> open;
    for (const char* perk :
         {"perk_creditGen2", "perk_materialGen2", "perk_troopTime2", "perk_relocation1", "perk_relocation2"}) {
        if (PerkVO* record = Get<PerkVO>(perk);
            record && (chosen.empty() || chosen == perk) &&
            Service::PerkManager->IsPerkValidForInvestment(record, squad->Perks->Available, level)) {
            open.emplace_back(perk);
        }
    }
    if (burst) {
        // Into any tier that the squad's level opens, but one that the races below still wait for: the relocation
        // perk's, and the second of the other groups.
        std::vector<std::string> spared;
        for (PerkVO* record : Service::StaticDataController->GetAll<PerkVO>()) {
            const bool awaited = record->PerkGroup() == "relocation"
                                     ? !tally.contains(INVEST_AS_THE_MATE_UNLOCKS_THE_TIER)
                                     : record->PerkTier() == 2 && !tally.contains(SWITCH_ON_AS_THE_MATE_UNLOCKS);
            if (!awaited && Service::PerkManager->IsPerkValidForInvestment(record, squad->Perks->Available, level)) {
                spared.push_back(record->Uid());
            }
        }
        if (!spared.empty()) {
            if (const std::string unlocked = UnlockATierBeforeABurst(OneOf(spared)); !unlocked.empty()) {
                return unlocked;
            }
        }
    }
    if (open.empty() || reputation < 1) {
        return {};
    }
    // Until the squad has the perk that makes a move cheaper, he puts his reputation into that one first.
    const auto relocation =
        std::ranges::find_if(open, [](const std::string& each) { return each.starts_with("perk_relocation"); });
    const std::string perk = relocation != open.end() ? *relocation : OneOf(open);
    // Now and then the squad mate puts in what the relocation perk's tier still lacks just before him, which leaves the
    // other groups' tiers to the race of switching one on; a walk that is to take every road does so until it has.
    if (perk.starts_with("perk_relocation") &&
        (Roll(4) == 0 || (walkLength >= EVERY_ROAD_WITHIN && !tally.contains(INVEST_AS_THE_MATE_UNLOCKS_THE_TIER)))) {
        if (const std::string raced = InvestAsTheMateUnlocksTheTier(perk); !raced.empty()) {
            return raced;
        }
    }
    // The squad's level opens few tiers: a walk that is to take every road keeps those that the races leave for the
    // burst until it has come.
    if (chosen.empty() && walkLength >= EVERY_ROAD_WITHIN && !tally.contains(UNLOCK_A_TIER_BEFORE_A_BURST)) {
        return {};
    }
    // The perk's screen offers to put in up to what the tier still lacks, as far as his reputation goes: a player set
    // on one perk puts in all of that, another a few.
    const int32_t most = SquadScreenConfirmPerkUpgradeView::MostToInvest(
        Get<PerkVO>(perk)->ReputationCost() - GetOr(squad->Perks->InProgress, perk), reputation);
    if (most < 1) {
        return {};
    }
    const int32_t amount = chosen.empty() ? std::min(most, 1 + Roll(10)) : most;
    Service::PerkManager->InvestInPerk(amount, perk, squad->Perks->Available, level);
    game.SyncWithServer();
    return Concat(amount, " in ", perk);
}

// The squad mate unlocks the tier, and the player, whose game hears of it only at its next poll and still offers the
// tier, puts reputation into it at once. The server tells him that another player came first, and his game fetches
// the squad, which shows the tier unlocked.
std::string HoldingsWalk::InvestAsTheMateUnlocksTheTier(const std::string& perk) {
    Squad* squad = CurrentSquad();
    const PerkVO* record = Get<PerkVO>(perk);
    const int32_t lacking = record->ReputationCost() - GetOr(squad->Perks->InProgress, perk);
    // The player's 1, which the perk's screen offers while his game shows the tier lacking anything.
    if (SquadScreenConfirmPerkUpgradeView::MostToInvest(lacking, Player().CurrentReputationAmount()) < 1) {
        return {};
    }
    GiveTheMateReputation(lacking);
    if (mate.StatusOf(ServerAction::PLAYER_PERKS_INVEST,
                      {{"perkId", perk}, {"repToInvest", std::to_string(lacking)}}) != 0) {
        return {};
    }
    const int32_t reputation = Player().CurrentReputationAmount();
    Service::PerkManager->InvestInPerk(1, perk, squad->Perks->Available, GameUtils::GetSquadLevelUIDFromSquad(squad));
    game.SyncWithServer();
    game.Advance(1s);
    if (!soak::IsOvertakenToldShown(game)) {
        throw std::runtime_error(
            Concat("the investment in ", perk, ", whose tier the squad mate had just unlocked with ", lacking,
                   ", was not told that another player came first: ", Text::Join(game.VisibleTexts(), " | ")));
    }
    game.Tap("BtnPrimary");
    ++tally[INVEST_AS_THE_MATE_UNLOCKS_THE_TIER];
    game.WaitUntil(
        [&] {
            const Squad* fetched = CurrentSquad();
            return fetched && GetOr(fetched->Perks->Available, record->PerkGroup()) == perk;
        },
        "the squad's perks", 60s);
    game.SyncWithServer();
    return Concat("the squad mate unlocked ", perk, " with ", lacking,
                  " just before the player's 1, which was told that "
                  "another player came first and ",
                  Player().CurrentReputationAmount() == reputation ? "given back" : "kept");
}

std::string HoldingsWalk::ActivateAPerk(const std::string& chosenGroup) {
    Squad* squad = CurrentSquad();
    if (!squad || (!chosenGroup.empty() && !squad->Perks->Available.contains(chosenGroup))) {
        return {};
    }
    const std::string level = GameUtils::GetSquadLevelUIDFromSquad(squad);
    const auto& [group, perk] =
        chosenGroup.empty() ? *std::next(squad->Perks->Available.begin(), Roll(CountOf(squad->Perks->Available)))
                            : *squad->Perks->Available.find(chosenGroup);
    if (!Service::PerkManager->HasEmptyPerkActivationSlot(level) || Service::PerkManager->IsPerkGroupActive(group) ||
        Service::PerkManager->IsPerkGroupInCooldown(group) || !PayForTheActivation(perk) ||
        !Service::PerkManager->ActivatePlayerPerk(perk, squad->Perks->Available, level)) {
        return {};
    }
    game.SyncWithServer();
    return perk;
}

bool HoldingsWalk::PayForTheActivation(const std::string& perk) {
    PerkManager& perks = *Service::PerkManager;
    if (!perks.HasPlayerActivatedFirstPerk()) {
        return true;
    }
    PerkVO* record = Get<PerkVO>(perk);
    int32_t credits = 0;
    int32_t materials = 0;
    int32_t contraband = 0;
    int32_t reputation = 0;
    GameUtils::GetHQScaledCurrency(record->ActivationCost(), credits, materials, contraband, reputation);
    const OrderedMap<CurrencyType, int32_t> missing = CurrencyShortfall::Of(credits, materials, contraband).missing;
    if (missing.empty()) {
        return true;
    }
    // The offer stands only where the storage holds what it buys.
    for (const auto& [currency, amount] : missing) {
        if (!GameUtils::HasEnoughCurrencyStorage(currency, amount)) {
            return false;
        }
    }
    return GameUtils::BuySoftCurrenciesWithCrystals(
        GetOr(missing, CurrencyType::Credits), GetOr(missing, CurrencyType::Materials),
        GetOr(missing, CurrencyType::Contraband), GameUtils::MultiCurrencyCrystalCost(missing),
        perks.GetPurchaseContextForActivationCost(record));
}

// One of the player's perks: an active one is cancelled, one that cools down has the rest of its wait bought.
std::string HoldingsWalk::EndAPerk() {
    // With none to end, the player first switches one on, joining the squad again if he has left it, or a walk
    // that drew this road only while no perk ran would never take it.
    if (Service::PerkManager->GetPlayerActivePerkIds().empty() &&
        Service::PerkManager->GetPlayerCooldownPerkIds().empty()) {
        if (const std::string joined = JoinTheSquad(); !joined.empty()) {
            Note(Concat("join the squad to switch a perk on: ", joined));
            ++tally["join the squad"];
        }
        if (const std::string activated = ActivateAPerk(); !activated.empty()) {
            Note(Concat("activate a perk to end it: ", activated));
            ++tally["activate a perk"];
        }
    }
    const std::vector<std::string> active = Service::PerkManager->GetPlayerActivePerkIds();
    const std::vector<std::string> cooling = Service::PerkManager->GetPlayerCooldownPerkIds();
    if (active.empty() && cooling.empty()) {
        return {};
    }
    const int32_t pick = Roll(CountOf(active) + CountOf(cooling));
    if (pick < CountOf(active)) {
        if (!Service::PerkManager->CancelPlayerPerk(active[pick])) {
            return {};
        }
        game.SyncWithServer();
        return "cancel " + active[pick];
    }
    const std::string& perk = cooling[pick - CountOf(active)];
    const int32_t crystals = Player().CurrentCrystalsAmount();
    Service::PerkManager->PurchaseCooldownSkip(perk);
    game.SyncWithServer();
    return Player().CurrentCrystalsAmount() < crystals ? "buy off the cooldown of " + perk : std::string();
}

}  // namespace kelvos::holdings
