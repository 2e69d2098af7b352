#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/ServerActions.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadMsgUtils.h"
#include "game/squadwar/SquadWarData.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/squadwar/board/SquadWarBoardElements.h"
#include "game/squadwar/board/SquadWarBuffBaseDetails.h"
#include "game/squadwar/board/SquadWarFlyout.h"
#include "game/squadwar/board/SquadWarPlayerDetailsScreen.h"
#include "game/squadwar/board/WarBoardBuildingController.h"
#include "game/squadwar/board/WarBoardViewController.h"
#include "game/squadwar/screens/SquadWarInfoScreen.h"
#include "game/squadwar/screens/SquadWarScreen.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/WarBoardCamera.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"
#include "support/GameHarness.h"

namespace kelvos {
namespace {

using Phase = SquadWarStatusType;

struct MemberSpec {
    std::string id;
    std::string name;
    int32_t level = 3;
    int32_t turns = 3;
    int32_t points = 3;
    int32_t score = 0;
};

nlohmann::json Side(const std::string& id, const std::string& name, const std::string& faction,
                    const std::vector<MemberSpec>& members) {
    nlohmann::json participants = nlohmann::json::array();
    for (const MemberSpec& m : members) {
        participants.push_back({{"id", m.id},
                                {"name", m.name},
                                {"level", m.level},
                                {"turns", m.turns},
                                {"victoryPoints", m.points},
                                {"score", m.score},
                                {"attacksWon", 0},
                                {"defensesWon", 0}});
    }
    return {{"guildId", id}, {"name", name}, {"faction", faction}, {"participants", participants}};
}

// A war between the player's squad and a resident squad, whose phase times put it in a phase now. The
// war reaches the client as a war fetch's answer would, and every later fetch is answered with it too.
class WarBoard : public testing::TestWithParam<FactionType> {
protected:
    void SetUp() override {
        game.options.faction = GetParam();
        game.Start();
        game.interceptor = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            return AnswerWarFetches(request, serve);
        };
        // The player fights in a resident's squad of the player's faction.
        ourFaction = Text::ToLower(ToString(GetParam()));
        theirFaction = GetParam() == FactionType::Empire ? "rovuz" : "empire";
        game.Server().WithWorld([this](server::World& world) {
            world.AddPlayer("resident-elder", "", {{"name", "Old Elder"}, {"playerModel", {{"faction", ourFaction}}}},
                            true);
            ourSquad = world.AddSquad({.name = "Home Guard", .faction = ourFaction, .openEnrollment = true});
            world.AddMember(ourSquad, "resident-elder", server::SquadRank::Owner, 0);
        });
        Service::SquadController->TakeAction(SquadMsgUtils::CreateJoinSquadMessage(ourSquad, "test", nullptr, {}));
        game.Advance(2s);
    }

    SquadWarManager* War() const { return Service::SquadController->WarManager; }
    std::string Me() const { return Service::CurrentPlayer->PlayerId; }

    nlohmann::json MakeWar(Phase phase, std::vector<MemberSpec> ourMembers = {},
                           std::vector<MemberSpec> theirMembers = {}) {
        const auto now = static_cast<int32_t>(game.ServerNow());
        // When each later phase begins, from now, for a war that is in the phase of the row.
        static const std::map<Phase, std::array<int32_t, 5>> OFFSETS = {
            {Phase::PhasePrep, {90, 120, 3600, 3700, 7200}},
            {Phase::PhasePrepGrace, {-10, 50, 3600, 3700, 7200}},
            {Phase::PhaseAction, {-300, -200, 600, 700, 3600}},
            {Phase::PhaseActionGrace, {-300, -200, -10, 50, 3600}},
            {Phase::PhaseCooldown, {-900, -800, -300, -200, 3600}},
        };
        const std::array<int32_t, 5>& at = OFFSETS.at(phase);
        if (ourMembers.empty()) {
            ourMembers = {{Me(), "You", 4, 2, 3, 6}, {"ally-1", "Aster", 5, 3, 2, 3}, {"ally-2", "Brill", 2, 1, 1, 0}};
        }
        if (theirMembers.empty()) {
            theirMembers = {
                {"rival-1", "Corvo", 3, 3, 3, 2}, {"rival-2", "Dunmar", 6, 2, 1, 5}, {"rival-3", "Esk", 3, 0, 0, 1}};
        }
        return {{"id", "war-1"},
                {"guild", Side(ourSquad, "Home Guard", ourFaction, ourMembers)},
                {"rival", Side("squad-theirs", "Red Comet", theirFaction, theirMembers)},
                {"buffBases",
                 {{{"buffUid", "warBuffFirepower"}, {"ownerId", ourSquad}, {"level", 2}},
                  {{"buffUid", "warBuffArmour"}, {"ownerId", ""}, {"level", 1}},
                  {{"buffUid", "warBuffTreads"}, {"ownerId", "squad-theirs"}, {"level", 1}}}},
                {"startTime", now - 1000},
                {"prepGraceStartTime", now + at[0]},
                {"prepEndTime", now + at[1]},
                {"actionGraceStartTime", now + at[2]},
                {"actionEndTime", now + at[3]},
                {"cooldownEndTime", now + at[4]},
                {"currentWarId", "war-1"},
                {"warSignUpTime", 0}};
    }

    // Hands the war to the manager as the squad services hand a war fetch's answer.
    void Hold(const nlohmann::json& war) {
        served = war;
        auto* response = New<GetSquadWarStatusResponse>();
        response->FromObject(Json::Parse(war.dump()));
        War()->UpdateSquadWar(SquadWarData::FromStatusResponse(response));
    }

    std::optional<engine::HttpResponse> AnswerWarFetches(const engine::HttpRequest& request,
                                                         const GameHarness::Serve& serve) {
        if (!Text::Contains(request.body, ServerAction::GUILD_WAR_STATUS)) {
            return serve(request);
        }
        // The body is a form whose field "batch" holds the batch's JSON.
        std::vector<std::string> fields = Text::Split(request.body, '&');
        auto field = std::ranges::find_if(fields, [](const std::string& f) { return f.starts_with("batch="); });
        nlohmann::json batch = nlohmann::json::parse(Text::UrlUnescape(field->substr(6)));
        // The server answers the rest; the answers of the war fetches go back into their places.
        nlohmann::json rest = nlohmann::json::array();
        std::vector<std::pair<size_t, nlohmann::json>> fetches;
        const nlohmann::json& commands = batch.at("commands");
        for (size_t i = 0; i < commands.size(); ++i) {
            if (commands[i].at("action") == ServerAction::GUILD_WAR_STATUS) {
                fetches.emplace_back(i, commands[i].at("requestId"));
            } else {
                rest.push_back(commands[i]);
            }
        }
        batch["commands"] = rest;
        *field = "batch=" + Text::UrlEscape(batch.dump());
        engine::HttpRequest others = request;
        others.body = Text::Join(fields, "&");
        engine::HttpResponse response = serve(others);
        nlohmann::json answer = nlohmann::json::parse(response.body);
        nlohmann::json& data = answer["data"];
        for (const auto& [place, requestId] : fetches) {
            const nlohmann::json entry = {
                {"requestId", requestId}, {"messages", nullptr}, {"result", served}, {"status", 0}};
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(std::min(place, data.size())), entry);
        }
        ++fetchCount;
        response.body = answer.dump();
        return response;
    }

    SquadWarScreen* Screen() const { return Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>(); }

    void EnterBoard(const nlohmann::json& war) {
        Hold(war);
        War()->EnterWarBoardMode();
        game.WaitForState<WarBoardState>(60s);
        game.WaitUntil([this] { return Screen() && game.IsShown("GroupFilter"); }, "the war screen");
        game.WaitUntil(
            [] {
                const auto& buildings = Service::WarBoardBuildingController->GetCurrentParticipantBuildingList();
                return !buildings.empty() && std::ranges::all_of(buildings, [](const auto& building) {
                    return building->Building->ChildCount() > 0 && building->PlayerInfo->IsLayoutLoaded();
                });
            },
            "the buildings on the board");
        game.Advance(2s);
    }

    engine::SceneObject* BuildingOf(const std::string& id) const {
        return Service::WarBoardBuildingController->FindBuildingForParticipant(id);
    }

    Vec2 PointOfBoardBuilding(const std::string& id) const {
        return Vec2(Service::CameraManager->WarBoardCamera()->WorldPositionToScreenPoint(BuildingOf(id)->Position()));
    }

    float BoardAngle() const {
        return WarBoardViewController::GetRelativeRotation(
            Service::WarBoardViewController->LocatorGroup()->EulerAngles().x);
    }

    GameHarness game;
    std::string ourFaction;
    std::string theirFaction;
    std::string ourSquad;
    nlohmann::json served;
    int32_t fetchCount = 0;
};

TEST_P(WarBoard, EachPhaseShowsItsPanelsAndCountsDown) {
    struct Row {
        Phase phase;
        const char* timer;
        const char* textId;
        int32_t secondsLeft;  // when the war was made
        bool prepShown;
        bool ownAttacks;
    };
    const Row rows[] = {
        {Phase::PhasePrep, "LabelPrepTimer", "WAR_BOARD_PREP_PHASE_TIME_REMAINING", 90, true, false},
        {Phase::PhasePrepGrace, "LabelPrepTimer", "WAR_BOARD_PREP_GRACE_PHASE", 50, true, false},
        {Phase::PhaseAction, "LabelActionTimer", "WAR_BOARD_ACTION_PHASE_TIME_REMAINING", 600, false, true},
        {Phase::PhaseActionGrace, "LabelActionTimer", "WAR_BOARD_ACTION_GRACE_PHASE", 50, false, true},
        {Phase::PhaseCooldown, "LabelActionTimer", "WAR_BOARD_COOLDOWN_PHASE_TIME_REMAINING", 3600, false, false},
    };
    const auto shows = [this](const char* textId, int32_t seconds) {
        return Service::Lang->Get(textId, GameUtils::GetTimeLabelFromSeconds(seconds));
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ToString(row.phase));
        EnterBoard(MakeWar(row.phase));
        EXPECT_EQ(game.IsShown("PrepPhase"), row.prepShown);
        EXPECT_EQ(game.IsShown("WarTimer"), !row.prepShown);
        EXPECT_EQ(game.IsShown("LabelOwnAttacksRemaining"), row.ownAttacks);
        // The count stands within the seconds that the way onto the board took, and falls by one a second.
        const int32_t left = Screen()->PhaseTimeRemaining();
        EXPECT_LE(left, row.secondsLeft + 2);
        EXPECT_GE(left, row.secondsLeft - 10);
        EXPECT_EQ(game.TextOf(row.timer), shows(row.textId, left));
        game.Advance(1s);
        EXPECT_EQ(game.TextOf(row.timer), shows(row.textId, left - 1));
        EXPECT_EQ(game.IsShown("ButtonBattle"), row.phase == Phase::PhasePrep);
        const std::string name = Concat("warboard-", ourFaction, "-", ToString(row.phase));
        game.Screenshot(name);
        if (row.phase == Phase::PhasePrepGrace || row.phase == Phase::PhaseActionGrace) {
            // The grace alert lies over the board, and its button takes the player home.
            game.Tap("BtnPrimary");
        } else {
            game.Tap("BtnCloseSquadWar");
        }
        game.WaitForState<HomeState>(60s);
    }
}

INSTANTIATE_TEST_SUITE_P(BothFactions, WarBoard, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
