#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/SharedPlayerPrefs.h"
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
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "game/views/camera/CameraManager.h"
#include "game/views/camera/WarBoardCamera.h"
#include "play/squadwar_play/SquadOfThree.h"
#include "runtime/engine/io/Input.h"
#include "runtime/engine/io/WebTransport.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"
#include "support/GameHarness.h"
#include "support/ProtocolPlayer.h"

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

// Every building of the squad shown stands on the board with its model and its name.
bool BoardIsReady() {
    const auto& buildings = Service::WarBoardBuildingController->GetCurrentParticipantBuildingList();
    return !buildings.empty() && std::ranges::all_of(buildings, [](const auto& building) {
        return building->Building->ChildCount() > 0 && building->PlayerInfo->IsLayoutLoaded();
    });
}

// A war between the player's squad and a resident squad, whose phase times put it in a phase now. The
// war reaches the client as a war fetch's answer would, and every later fetch is answered with it too.
class WarBoard : public testing::TestWithParam<FactionType> {
protected:
    void SetUp() override {
        game.options.faction = GetParam();
        game.interceptor = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            return AnswerWarFetches(request, serve);
        };
        game.Start();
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
        {
            const std::lock_guard lock(servedLock);
            served = war;
        }
        auto* response = New<GetSquadWarStatusResponse>();
        response->FromObject(Json::Parse(war.dump()));
        War()->UpdateSquadWar(SquadWarData::FromStatusResponse(response));
    }

    std::optional<engine::HttpResponse> AnswerWarFetches(const engine::HttpRequest& request,
                                                         const GameHarness::Serve& serve) {
        // The transport calls from its own thread.
        nlohmann::json war;
        {
            const std::lock_guard lock(servedLock);
            if (!held.empty() && Text::Contains(request.body, held)) {
                ++heldCount;
                return std::nullopt;
            }
            war = served;
        }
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
                {"requestId", requestId}, {"messages", nullptr}, {"result", war}, {"status", 0}};
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(std::min(place, data.size())), entry);
        }
        response.body = answer.dump();
        return response;
    }

    // Keeps every request of that action waiting; the count rises each time the transport asks again.
    void HoldRequests(const std::string& action) {
        const std::lock_guard lock(servedLock);
        held = action;
    }

    int32_t HeldCount() {
        const std::lock_guard lock(servedLock);
        return heldCount;
    }

    SquadWarScreen* Screen() const { return Service::ScreenController->GetHighestLevelScreen<SquadWarScreen>(); }

    void EnterBoard(const nlohmann::json& war) {
        Hold(war);
        War()->EnterWarBoardMode();
        game.WaitForState<WarBoardState>(60s);
        game.WaitUntil([this] { return Screen() && game.IsShown("GroupFilter"); }, "the war screen");
        game.WaitUntil(BoardIsReady, "the buildings on the board");
        game.Advance(2s);
    }

    // The board of a war in its action phase with a party of fifteen, all of whose bases are shown.
    WarBoardViewController* EnterTheBoardOfAFullParty() {
        std::vector<MemberSpec> ours;
        for (int32_t i = 0; i < 15; ++i) {
            ours.push_back({i == 0 ? Me() : Concat("ally-", i), Concat("Ally ", i), 1 + i % 6, 3, 3, 0});
        }
        EnterBoard(MakeWar(Phase::PhaseAction, ours));
        Service::WarBoardBuildingController->ShowWarBuildings(SquadWarSquadType::PLAYER_SQUAD, true);
        return Service::WarBoardViewController;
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

    // Turns the board so that the participant's building stands at the front, which selects it.
    void CenterOn(const std::string& id) {
        Service::WarBoardViewController->SelectAndCenterOn(id);
        game.Advance(2s);
    }

    // Before the game, which answers from the transport's thread until it is gone.
    std::mutex servedLock;
    nlohmann::json served;
    std::string held;
    int32_t heldCount = 0;
    std::string ourFaction;
    std::string theirFaction;
    std::string ourSquad;
    GameHarness game;
};

TEST_P(WarBoard, EachPhaseShowsItsPanelsAndCountsDown) {
    struct Row {
        Phase phase;
        const char* timer;
        const char* textId;
        int32_t secondsLeft;  // when the war was made
        bool prepShown;
        bool ownAttacks;
        bool scores;
    };
    const Row rows[] = {
        {Phase::PhasePrep, "LabelPrepTimer", "WAR_BOARD_PREP_PHASE_TIME_REMAINING", 90, true, false, true},
        {Phase::PhasePrepGrace, "LabelPrepTimer", "WAR_BOARD_PREP_GRACE_PHASE", 50, true, false, false},
        {Phase::PhaseAction, "LabelActionTimer", "WAR_BOARD_ACTION_PHASE_TIME_REMAINING", 600, false, true, true},
        {Phase::PhaseActionGrace, "LabelActionTimer", "WAR_BOARD_ACTION_GRACE_PHASE", 50, false, true, false},
        {Phase::PhaseCooldown, "LabelActionTimer", "WAR_BOARD_COOLDOWN_PHASE_TIME_REMAINING", 3600, false, false, true},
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
        // Scores count outside the grace periods; the player's squad leads by 9 to 8, in its faction's colours.
        const std::string ours = GetParam() == FactionType::Empire ? "Emp" : "Rov";
        const std::string theirs = GetParam() == FactionType::Empire ? "Rov" : "Emp";
        EXPECT_EQ(game.IsShown("LabelScorePlayer" + ours), row.scores);
        EXPECT_EQ(game.IsShown("SpriteWinningPlayer" + ours), row.scores);
        EXPECT_FALSE(game.IsShown("SpriteWinningOpponent" + theirs));
        EXPECT_FALSE(game.IsShown("LabelScorePlayer" + theirs));
        if (row.scores) {
            EXPECT_EQ(game.TextOf("LabelScorePlayer" + ours), "9");
            EXPECT_EQ(game.TextOf("LabelScoreOpponent" + theirs), "8");
        }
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

TEST_P(WarBoard, AParticipantIsSelectedOnTheBoardAndItsDetailsStepThroughItsSquad) {
    EnterBoard(MakeWar(Phase::PhaseAction));
    // In the war the board shows the rivals, sorted by headquarters level on its locators.
    EXPECT_EQ(Service::WarBoardBuildingController->CurrentSquadType(), SquadWarSquadType::OPPONENT_SQUAD);
    CenterOn("rival-2");
    ASSERT_EQ(Service::WarBoardBuildingController->SelectedBuilding(), BuildingOf("rival-2"));
    SquadWarFlyout* flyout = Service::WarBoardViewController->Flyout();
    ASSERT_NE(flyout->OpponentState(), nullptr);
    EXPECT_EQ(flyout->OpponentState()->SquadMemberId, "rival-2");
    game.Screenshot(Concat("warboard-flyout-", ourFaction));

    game.Tap("BtnOption2Top");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SquadWarPlayerDetailsScreen>(); },
                   "the details");
    game.Advance(1s);
    auto* details = Service::ScreenController->GetHighestLevelScreen<SquadWarPlayerDetailsScreen>();
    EXPECT_EQ(game.TextOf("LabelUplinksAvailable"), "Victory points left: 1");
    // One point left: the first two requirements are met, the last is still open.
    EXPECT_TRUE(game.IsShown("SpriteCheck1"));
    EXPECT_TRUE(game.IsShown("SpriteCheck2"));
    EXPECT_FALSE(game.IsShown("SpriteCheck3"));
    EXPECT_TRUE(game.IsShown("DamageStars3"));
    game.Screenshot(Concat("warboard-player-details-", ourFaction));
    // Round the squad's own list, as received, and never into the other squad.
    game.Tap("BtnPlayerNext");
    EXPECT_EQ(details->ParticipantState()->SquadMemberId, "rival-3");
    game.Tap("BtnPlayerNext");
    EXPECT_EQ(details->ParticipantState()->SquadMemberId, "rival-1");
    game.Tap("BtnPlayerPrev");
    EXPECT_EQ(details->ParticipantState()->SquadMemberId, "rival-3");
    game.Tap("BtnClose");
    game.Advance(1s);

    // Turning the board more than a degree away drops the selection and the flyout with it.
    engine::Transform* surface = Service::WarBoardViewController->LocatorGroup();
    CenterOn("rival-1");
    ASSERT_EQ(Service::WarBoardBuildingController->SelectedBuilding(), BuildingOf("rival-1"));
    const Vec2 middle(640, 360);
    game.Drag(middle, middle + Vec2(0, 60));
    EXPECT_GT(std::abs(BoardAngle() -
                       WarBoardViewController::GetRelativeRotation(
                           Service::WarBoardViewController->GetRotationTarget(BuildingOf("rival-1")).EulerAngles().x)),
              1.0f);
    EXPECT_EQ(Service::WarBoardBuildingController->SelectedBuilding(), nullptr);
    EXPECT_EQ(flyout->OpponentState(), nullptr);
    (void)surface;
}

TEST_P(WarBoard, DraggingAndFlingingHoldTheBoardWithinItsLimits) {
    EnterBoard(MakeWar(Phase::PhasePrep));
    WarBoardViewController* view = Service::WarBoardViewController;
    // Three locators: the second's angle bounds one side and the last one's the other.
    const auto angleOf = [view](size_t slot) { return view->WarBuildingLocators.at(slot)->LocalEulerAngles().x; };
    ASSERT_EQ(view->WarBuildingLocators.size(), 3u);
    EXPECT_FLOAT_EQ(view->MaxRotation(), WarBoardViewController::CENTERING_ROTATION_OFFSET - angleOf(1));
    EXPECT_FLOAT_EQ(view->MinRotation(), WarBoardViewController::CENTERING_ROTATION_OFFSET - angleOf(2));
    EXPECT_LT(view->MinRotation(), view->MaxRotation());
    const Vec2 middle(640, 360);
    for (const float distance : {400.0f, -400.0f}) {
        game.Drag(middle, middle + Vec2(0, distance));
        EXPECT_GE(BoardAngle(), view->MinRotation() - 0.01f);
        EXPECT_LE(BoardAngle(), view->MaxRotation() + 0.01f);
        // A quick flick coasts on, and stops at the limit all the same.
        game.Press(middle);
        game.MoveTo(middle + Vec2(0, distance * 0.5f));
        game.Release(middle + Vec2(0, distance * 0.5f));
        game.Advance(1s);
        EXPECT_GE(BoardAngle(), view->MinRotation() - 0.01f);
        EXPECT_LE(BoardAngle(), view->MaxRotation() + 0.01f);
    }
}

// Angles come in [0, 360): a building just before the front must be selectable while the board stands just
// past 0, and a tap that turns nothing must not count as a turn.
TEST_P(WarBoard, ABuildingNearTheFrontIsSelectedAcrossTheZeroAngle) {
    EnterBoard(MakeWar(Phase::PhasePrep, {{Me(), "You", 3, 3, 3, 0}}));
    // A squad of one has no second locator, so the board may turn past 0.
    EXPECT_FLOAT_EQ(Service::WarBoardViewController->MaxRotation(), WarBoardViewController::BOARD_MAX_ROTATION_DEFAULT);
    Service::WarBoardViewController->LocatorGroup()->SetEulerAngles({3.0f, 0.0f, 0.0f});
    game.Step();
    game.TapAt(PointOfBoardBuilding(Me()));
    EXPECT_EQ(Service::WarBoardBuildingController->SelectedBuilding(), BuildingOf(Me()));

    // Turns of less than a degree either way across 0 keep the selection; the finger moves far enough to
    // count as a drag, not as a tap on nothing.
    Service::WarBoardViewController->LocatorGroup()->SetEulerAngles({0.0f, 0.0f, 0.0f});
    game.Step();
    const Vec2 middle(640, 360);
    for (const float distance : {-16.0f, 16.0f}) {
        game.Press(middle);
        for (int32_t step = 1; step <= 5; ++step) {
            game.MoveTo(middle + Vec2(0, distance * static_cast<float>(step) / 5));
        }
        game.Step(3);
        game.Release(middle + Vec2(0, distance));
        game.Advance(1s);
        EXPECT_GT(std::abs(BoardAngle()), 0.01f);
        EXPECT_LT(std::abs(BoardAngle()), 1.0f);
        EXPECT_EQ(Service::WarBoardBuildingController->SelectedBuilding(), BuildingOf(Me()));
        Service::WarBoardViewController->LocatorGroup()->SetEulerAngles({0.0f, 0.0f, 0.0f});
        game.Step();
    }
}

TEST_P(WarBoard, ParticipantsWithoutALocatorOrAHeadquartersGetNoBuilding) {
    std::vector<MemberSpec> ours;
    std::vector<MemberSpec> theirs;
    for (int32_t i = 0; i < 16; ++i) {
        ours.push_back({i == 0 ? Me() : Concat("ally-", i), Concat("Ally ", i), 1 + i % 6, 3, 3, 0});
    }
    for (int32_t i = 0; i < 18; ++i) {
        theirs.push_back({Concat("rival-", i), Concat("Rival ", i), 1 + i % 6, 3, 3, 0});
    }
    // A headquarters level that the game does not have.
    theirs[0].level = 40;
    EnterBoard(MakeWar(Phase::PhaseAction, ours, theirs));
    // The planet has fifteen locators: the sixteenth participant stands nowhere, and the drag keeps its default
    // bound on that side.
    EXPECT_FLOAT_EQ(Service::WarBoardViewController->MinRotation(), WarBoardViewController::BOARD_MIN_ROTATION_DEFAULT);
    EXPECT_EQ(CountOf(Service::WarBoardBuildingController->GetCurrentParticipantBuildingList()), 15);
    EXPECT_EQ(BuildingOf("rival-0"), nullptr);
    game.Screenshot(Concat("warboard-full-party-", ourFaction));
    Service::WarBoardBuildingController->ShowWarBuildings(SquadWarSquadType::PLAYER_SQUAD, true);
    EXPECT_EQ(CountOf(Service::WarBoardBuildingController->GetCurrentParticipantBuildingList()), 15);
}

std::string Describe(const Rect& area) {
    return Format("{0}x{1} at {2},{3}", area.width, area.height, area.x, area.y);
}

// However far the board of a full party is turned, the names and victory points over neighbouring bases stay
// clear of each other, but for plates fading out behind the planet's rim.
TEST_P(WarBoard, ThePlatesOfAFullPartyKeepApartAsTheBoardTurns) {
    constexpr float FADED = 0.3f;
    // A name sits on its own plate's edge; a pixel or two of either is no crossing.
    constexpr float TOUCH = 2.0f;
    WarBoardViewController* view = EnterTheBoardOfAFullParty();
    for (float angle = view->MaxRotation(); angle >= view->MinRotation(); angle -= 1.0f) {
        view->LocatorGroup()->SetEulerAngles({angle, 0.0f, 0.0f});
        game.Step(2);
        std::vector<Rect> plates = game.AreasOf("LabelTroopTooltip", FADED);
        ASSERT_GE(plates.size(), 2u) << "at " << angle << " degrees";
        std::ranges::copy(game.AreasOf("SpriteTroopTooltip", FADED), std::back_inserter(plates));
        for (size_t a = 0; a < plates.size(); ++a) {
            for (size_t b = a + 1; b < plates.size(); ++b) {
                const Rect crossing = plates[a].Intersection(plates[b]);
                EXPECT_TRUE(crossing.width <= TOUCH || crossing.height <= TOUCH)
                    << "at " << angle << " degrees: " << Describe(plates[a]) << " and " << Describe(plates[b]);
            }
        }
        if (HasFailure()) {
            game.Screenshot(Concat("warboard-plates-", ourFaction));
            return;
        }
    }
}

// Where a base's model stands on the screen: the box around the corners of its bounds, as the war board camera sees
// them.
Rect ScreenAreaOfModel(engine::SceneObject* building) {
    std::optional<Bounds> bounds;
    for (const engine::Renderer* renderer : building->GetComponentsInChildren<engine::Renderer>()) {
        if (bounds) {
            bounds->Encapsulate(renderer->WorldBounds());
        } else {
            bounds = renderer->WorldBounds();
        }
    }
    if (!bounds) {
        return {};
    }
    const WarBoardCamera* camera = Service::CameraManager->WarBoardCamera();
    Vec2 low(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    for (int32_t corner = 0; corner < 8; ++corner) {
        const Vec3 point((corner & 1) != 0 ? bounds->Max().x : bounds->Min().x,
                         (corner & 2) != 0 ? bounds->Max().y : bounds->Min().y,
                         (corner & 4) != 0 ? bounds->Max().z : bounds->Min().z);
        const Vec2 seen(camera->WorldPositionToScreenPoint(point));
        low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
        high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
    }
    return Rect::FromMinMax(low, high);
}

// However far the board of a full party is turned, the name and victory points over a base leave the bases around
// it in view: a plate may reach at most a little way into another base's box, which is larger than its model. The
// bases on the planet's rim, whose own names have faded, may stand behind the names in front of them.
TEST_P(WarBoard, TheNamesOverTheBasesLeaveTheBasesAroundThemInView) {
    constexpr float FADED = 0.3f;
    const float fadedDepth = AbstractSquadWarBoardInfoElement::VISIBILITY_FADE_START +
                             (1.0f - FADED) * (AbstractSquadWarBoardInfoElement::VISIBILITY_FADE_END -
                                               AbstractSquadWarBoardInfoElement::VISIBILITY_FADE_START);
    constexpr float SHARE_OF_A_BASE = 0.1f;
    WarBoardViewController* view = EnterTheBoardOfAFullParty();
    for (float angle = view->MaxRotation(); angle >= view->MinRotation(); angle -= 1.0f) {
        view->LocatorGroup()->SetEulerAngles({angle, 0.0f, 0.0f});
        game.Step(2);
        std::vector<Rect> plates = game.AreasOf("LabelTroopTooltip", FADED);
        std::ranges::copy(game.AreasOf("SpriteTroopTooltip", FADED), std::back_inserter(plates));
        std::vector<std::pair<Vec2, Rect>> bases;
        for (const SquadWarBoardBuilding* building :
             Service::WarBoardBuildingController->GetCurrentParticipantBuildingList()) {
            engine::SceneObject* model = building->Building;
            const Vec3 anchor = model->Position() + model->Rotation() * Vec3(0.0f, 2.5f, 1.5f);
            // A base on the rim keeps its anchor, for its own plate, and has no area to keep in view.
            bases.emplace_back(Vec2(Service::CameraManager->WarBoardCamera()->WorldPositionToScreenPoint(anchor)),
                               model->Position().z > fadedDepth ? Rect() : ScreenAreaOfModel(model));
        }
        for (const Rect& plate : plates) {
            // A plate stands at its own base's anchor, nearer to it than to any other.
            const auto own = std::ranges::min_element(
                bases, {}, [&](const auto& base) { return (base.first - plate.Center()).Length(); });
            for (auto base = bases.begin(); base != bases.end(); ++base) {
                const Rect crossing = plate.Intersection(base->second);
                if (base == own || crossing.IsEmpty()) {
                    continue;
                }
                EXPECT_LE(crossing.width * crossing.height, SHARE_OF_A_BASE * base->second.width * base->second.height)
                    << "at " << angle << " degrees: the plate " << Describe(plate) << " covers the base at "
                    << Describe(base->second);
            }
        }
        if (HasFailure()) {
            game.Screenshot(Concat("warboard-names-over-bases-", ourFaction));
            return;
        }
    }
}

TEST_P(WarBoard, AWarWithoutAScheduledPlanetStillOpensTheBoard) {
    nlohmann::json war = MakeWar(Phase::PhasePrep);
    war["startTime"] = 0;
    Hold(war);
    War()->EnterWarBoardMode();
    game.WaitForState<WarBoardState>(60s);
    game.WaitUntil([this] { return Screen() && game.IsShown("GroupFilter"); }, "the war screen");
    game.Log().Take("Could not find war schedule data for current squad war!");
    EXPECT_TRUE(Service::WarBoardBuildingController->GetCurrentParticipantBuildingList().empty());
    game.Tap("BtnCloseSquadWar");
    game.WaitForState<HomeState>(60s);
    game.Log().Take("Could not find war schedule data for current squad war!");
}

TEST_P(WarBoard, TheSquadListsSortByLevelAndSteerTheBoard) {
    EnterBoard(
        MakeWar(Phase::PhasePrep, {},
                {{"rival-1", "Corvo", 2, 2, 1, 0}, {"rival-2", "Dunmar", 5, 3, 3, 0}, {"rival-3", "Esk", 2, 0, 0, 0}}));
    UXGrid* grid = ElementScope(Screen()).Grid("GridOpponentList");
    ASSERT_EQ(grid->Count(), 3);
    std::vector<std::string> order;
    for (int32_t i = 0; i < grid->Count(); ++i) {
        order.push_back(grid->GetItem(i)->Tag.As<std::string>());
    }
    // The higher headquarters first; equal ones keep the war's order.
    EXPECT_EQ(order, (std::vector<std::string>{"rival-2", "rival-1", "rival-3"}));
    EXPECT_EQ(ElementScope(Screen()).Label("LabelPlayerStatsTotalAttacksOpponent")->Text(), "5");
    EXPECT_EQ(ElementScope(Screen()).Label("LabelPlayerStatsTotalStarsOpponent")->Text(), "4");
    const ElementScope ui(Screen());
    EXPECT_TRUE(ui.Item(Me()).Sprite("SpritePlayerHighlightPlayer")->Visible());
    EXPECT_FALSE(ui.Item("ally-1").Sprite("SpritePlayerHighlightPlayer")->Visible());
    // Before the war the board shows the player's own squad; a rival's row switches it and centres on him.
    EXPECT_EQ(Service::WarBoardBuildingController->CurrentSquadType(), SquadWarSquadType::PLAYER_SQUAD);
    game.Tap("DropdownButtonOpponent");
    game.Advance(1s);
    game.Screenshot(Concat("warboard-opponent-list-", ourFaction));
    // Each column's caption stands over the middle of its column, whole, and clear of the other.
    const auto middle = [&](const std::string& name) {
        const std::vector<Rect> areas = game.AreasOf(name);
        return areas.empty() ? -1000.0f : areas[0].x + areas[0].width / 2;
    };
    EXPECT_NEAR(middle("LabelListAttacksRemainingOpponent"), middle("LabelAttacksRemainingOpponent (rival-2)"), 6.0f);
    EXPECT_NEAR(middle("LabelListAvailableStarsOpponent"), middle("LabelStarsAvailableOpponent (rival-2)"), 6.0f);
    EXPECT_NEAR(middle("LabelPlayerStatsTotalAttacksOpponent"), middle("LabelAttacksRemainingOpponent (rival-2)"),
                6.0f);
    EXPECT_NEAR(middle("LabelPlayerStatsTotalStarsOpponent"), middle("LabelStarsAvailableOpponent (rival-2)"), 6.0f);
    EXPECT_EQ(game.OverlappingTexts(), std::vector<std::string>{});
    game.Tap(grid->GetItem(1)->RootName());
    game.Advance(2s);
    EXPECT_EQ(Service::WarBoardBuildingController->CurrentSquadType(), SquadWarSquadType::OPPONENT_SQUAD);
    EXPECT_EQ(Service::WarBoardBuildingController->SelectedBuilding(), BuildingOf("rival-1"));
    ASSERT_NE(Service::WarBoardViewController->Flyout()->OpponentState(), nullptr);
    EXPECT_EQ(Service::WarBoardViewController->Flyout()->OpponentState()->SquadMemberId, "rival-1");
}

TEST_P(WarBoard, TheBuffBaseStripFollowsOwnersAndPhases) {
    EnterBoard(MakeWar(Phase::PhaseAction));
    const ElementScope ui(Screen());
    EXPECT_EQ(ui.Grid("GridBuffPlanetsPlayer")->Count(), 1);
    EXPECT_EQ(ui.Grid("GridBuffPlanetsNeutral")->Count(), 1);
    EXPECT_EQ(ui.Grid("GridBuffPlanetsOpponent")->Count(), 1);
    // The third base lies on a planet that the player has not reached.
    EXPECT_TRUE(game.IsShown("SpriteLockedOpponent (warBuffTreads)"));
    EXPECT_FALSE(game.IsShown("SpriteLockedPlayer (warBuffFirepower)"));
    const std::string suffix = GetParam() == FactionType::Empire ? "Emp" : "Rov";
    const std::string other = GetParam() == FactionType::Empire ? "Rov" : "Emp";
    EXPECT_TRUE(game.IsShown("LabelCapturedPlayer" + suffix));
    EXPECT_FALSE(game.IsShown("LabelCapturedPlayer" + other));

    // Selecting a base offers its options; its details step round the war's bases.
    game.Tap("00000000_warBuffArmour");
    game.Advance(1s);
    SquadWarFlyout* flyout = Service::WarBoardViewController->Flyout();
    ASSERT_NE(flyout->BuffBaseData(), nullptr);
    EXPECT_EQ(flyout->BuffBaseData()->BuffBaseId, "warBuffArmour");
    game.Screenshot(Concat("warboard-buffbase-flyout-", ourFaction));
    game.Tap("BtnOption2Bottom");
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SquadWarBuffBaseDetails>(); },
                   "the details");
    game.Advance(1s);
    auto* details = Service::ScreenController->GetHighestLevelScreen<SquadWarBuffBaseDetails>();
    EXPECT_EQ(game.TextOf("LabelBuffBaseLevel"), "Level 4 - held by nobody");
    game.Screenshot(Concat("warboard-buffbase-details-", ourFaction));
    game.Tap("BtnPlayerNext");
    EXPECT_EQ(details->BuffBaseData()->BuffBaseId, "warBuffTreads");
    game.Tap("BtnPlayerNext");
    EXPECT_EQ(details->BuffBaseData()->BuffBaseId, "warBuffFirepower");
    game.Tap("BtnPlayerPrev");
    EXPECT_EQ(details->BuffBaseData()->BuffBaseId, "warBuffTreads");
    game.Tap("BtnClose");
    game.Advance(1s);

    // A capture moves the base to its new holder's grid, and the strip is built again each time.
    for (int32_t capture = 0; capture < 2; ++capture) {
        SquadWarBuffBaseData* armour = War()->FindBuffBaseData("warBuffArmour");
        armour->OwnerId = capture == 0 ? ourSquad : "squad-theirs";
        Service::EventManager->SendEvent(EventId::WarBuffBaseCaptured, {});
        game.Advance(1s);
    }
    EXPECT_EQ(ui.Grid("GridBuffPlanetsPlayer")->Count(), 1);
    EXPECT_EQ(ui.Grid("GridBuffPlanetsNeutral")->Count(), 0);
    EXPECT_EQ(ui.Grid("GridBuffPlanetsOpponent")->Count(), 2);
    EXPECT_TRUE(game.IsShown("LabelCapturedPlayer" + suffix));

    // After the war nothing in the strip can be chosen.
    Hold(MakeWar(Phase::PhaseCooldown));
    game.Advance(2s);
    for (const char* name : {"GridBuffPlanetsPlayer", "GridBuffPlanetsOpponent"}) {
        for (UXElement* item : ui.Grid(name)->GetElementList()) {
            EXPECT_FALSE(item->Enabled());
        }
    }
    game.Screenshot(Concat("warboard-cooldown-strip-", ourFaction));
}

TEST_P(WarBoard, TheStarsOverABuildingFollowTheRecordThatTheEventBrings) {
    EnterBoard(MakeWar(Phase::PhaseAction));
    SquadWarBoardPlayerInfo* info = nullptr;
    for (SquadWarBoardBuilding* building : Service::WarBoardBuildingController->GetCurrentParticipantBuildingList()) {
        if (building->Participant->SquadMemberId == "rival-1") {
            info = building->PlayerInfo;
        }
    }
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GetElement<UXSprite>("SpriteStar1")->Visible());
    // A fetch brings new records; the event names the new one.
    nlohmann::json war = MakeWar(Phase::PhaseAction);
    war["rival"]["participants"][0]["victoryPoints"] = 1;
    Hold(war);
    SquadWarParticipantState* fresh = War()->FindParticipantState("rival-1");
    Service::EventManager->SendEvent(EventId::WarVictoryPointsUpdated, Ref(fresh));
    game.Step();
    EXPECT_EQ(info->ParticipantState(), fresh);
    EXPECT_FALSE(info->GetElement<UXSprite>("SpriteStar1")->Visible());
    EXPECT_FALSE(info->GetElement<UXSprite>("SpriteStar2")->Visible());
    EXPECT_TRUE(info->GetElement<UXSprite>("SpriteStar3")->Visible());
    EXPECT_TRUE(info->GetElement<UXSprite>("SpriteTroopTooltip")->Visible());
    // With every point won, no empty plate is left under the name.
    war["rival"]["participants"][0]["victoryPoints"] = 0;
    Hold(war);
    fresh = War()->FindParticipantState("rival-1");
    Service::EventManager->SendEvent(EventId::WarVictoryPointsUpdated, Ref(fresh));
    game.Step();
    EXPECT_FALSE(info->GetElement<UXSprite>("SpriteStar3")->Visible());
    EXPECT_FALSE(info->GetElement<UXSprite>("SpriteTroopTooltip")->Visible());
    EXPECT_TRUE(info->GetElement<UXLabel>("LabelTroopTooltip")->Visible());
}

TEST_P(WarBoard, CentringOnTheSameMemberAfterComingBackSelectsItAgain) {
    const nlohmann::json war = MakeWar(Phase::PhasePrep);
    EnterBoard(war);
    CenterOn("ally-1");
    EXPECT_EQ(Service::WarBoardBuildingController->SelectedBuilding(), BuildingOf("ally-1"));
    game.Tap("BtnCloseSquadWar");
    game.WaitForState<HomeState>(60s);
    EnterBoard(war);
    CenterOn("ally-1");
    EXPECT_EQ(Service::WarBoardBuildingController->SelectedBuilding(), BuildingOf("ally-1"));
}

TEST_P(WarBoard, TheWarHelpOpensOnThePageOfThePhase) {
    struct Row {
        Phase phase;
        int32_t page;
    };
    for (const Row row : {Row{Phase::PhasePrep, SquadWarInfoScreen::PAGE_PREPARATION},
                          Row{Phase::PhaseAction, SquadWarInfoScreen::PAGE_WAR},
                          Row{Phase::PhaseCooldown, SquadWarInfoScreen::PAGE_REWARD}}) {
        SCOPED_TRACE(ToString(row.phase));
        EnterBoard(MakeWar(row.phase));
        game.Tap("BtnInfo");
        game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SquadWarInfoScreen>(); },
                       "the help");
        game.Advance(1s);
        auto* help = Service::ScreenController->GetHighestLevelScreen<SquadWarInfoScreen>();
        EXPECT_EQ(help->CurrentIndex(), row.page);
        game.Screenshot(Concat("warboard-help-", ourFaction, "-", ToString(row.phase)));
        game.Tap("BtnClose");
        game.Advance(1s);
        game.Tap("BtnCloseSquadWar");
        game.WaitForState<HomeState>(60s);
    }
}

TEST_P(WarBoard, TheWarHelpStepsThroughItsPagesAndSkipsWhatIsMalformed) {
    // An overview of three fields is not of its form; a list item of one part shows only its picture.
    const bool rovuz = GetParam() == FactionType::Rovuz;
    std::string& overview = rovuz ? GameConstants::WAR_HELP_OVERVIEW_ROVUZ : GameConstants::WAR_HELP_OVERVIEW_EMPIRE;
    std::string& war = rovuz ? GameConstants::WAR_HELP_WAR_ROVUZ : GameConstants::WAR_HELP_WAR_EMPIRE;
    const ScopedValue keepOverview(overview, std::string("a|b|c"));
    const ScopedValue keepWar(war, std::string("gui_textures_war_help_board|gui_textures_war_help_board"));
    Service::ScreenController->AddScreen(New<SquadWarInfoScreen>(SquadWarInfoScreen::PAGE_DEFAULT));
    game.WaitUntil([] { return Service::ScreenController->GetHighestLevelScreen<SquadWarInfoScreen>(); }, "the help");
    game.Advance(1s);
    EXPECT_EQ(game.Log().Take(Concat("GameConstant [War Help Overview ", ToString(GetParam()),
                                     "] is not formatted correctly: a|b|c")),
              1);
    auto* help = Service::ScreenController->GetHighestLevelScreen<SquadWarInfoScreen>();
    // Without a war the help begins with its overview.
    EXPECT_EQ(help->CurrentIndex(), SquadWarInfoScreen::PAGE_OVERVIEW);
    EXPECT_FALSE(game.IsShown("BtnPrevious"));
    EXPECT_TRUE(game.IsShown("BtnNext"));
    for (int32_t page = 1; page <= SquadWarInfoScreen::PAGE_REWARD; ++page) {
        game.Tap("BtnNext");
        game.Advance(0.2s);
        EXPECT_EQ(help->CurrentIndex(), page);
    }
    EXPECT_FALSE(game.IsShown("BtnNext"));
    game.Tap("BtnPrevious");
    game.Advance(0.2s);
    EXPECT_EQ(help->CurrentIndex(), SquadWarInfoScreen::PAGE_WAR);
    EXPECT_EQ(game.TextOf("LabelTitleWar (1)"), "");
    game.Screenshot(Concat("warboard-help-steps-", ourFaction));
}

TEST_P(WarBoard, TheWarScreenMakesWayForTheSquadScreenAndGoesHomeWhenTheWarIsOver) {
    nlohmann::json war = MakeWar(Phase::PhaseCooldown);
    const auto now = static_cast<int32_t>(game.ServerNow());
    war["cooldownEndTime"] = now + 6;
    EnterBoard(war);
    Service::EventManager->SendEvent(EventId::SquadScreenOpenedOrClosed, true);
    EXPECT_FALSE(Screen()->Visible());
    Service::EventManager->SendEvent(EventId::SquadScreenOpenedOrClosed, false);
    EXPECT_TRUE(Screen()->Visible());
    // Past the cooldown the war is over, and so is the board.
    game.WaitForState<HomeState>(60s);
    EXPECT_EQ(Screen(), nullptr);
}

TEST_P(WarBoard, TheNamesStandAtTheOffsetThatTheSettingGives) {
    struct Row {
        const char* setting;
        Vec3 offset;
    };
    const Row rows[] = {
        {"", AbstractSquadWarBoardElement::DEFAULT_LOCAL_OFFSET},
        {"1,2,3", {1.0f, 2.0f, 3.0f}},
        {"1,2", AbstractSquadWarBoardElement::DEFAULT_LOCAL_OFFSET},
        {"1,up,3", AbstractSquadWarBoardElement::DEFAULT_LOCAL_OFFSET},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        const ScopedValue keep(GameConstants::WARBOARD_LABEL_OFFSET, std::string(row.setting));
        Ref flyout = New<SquadWarFlyout>();
        EXPECT_EQ(flyout->LocalOffset(), row.offset);
        game.Step();
        flyout->Destroy();
    }
}

TEST_P(WarBoard, ScoutingFromTheFlyoutAsksTheServerOrSaysWhyNot) {
    // The answer that would open the scouted base is for the attack to test; the request stays here.
    HoldRequests(ServerAction::GUILD_WAR_SCOUT_PLAYER);
    // The player is no participant, so his own troops play no part.
    EnterBoard(MakeWar(Phase::PhaseAction, {{"ally-1", "Aster", 5, 3, 2, 3}, {"ally-2", "Brill", 2, 1, 1, 0}}));
    CenterOn("rival-1");
    SquadWarFlyout* flyout = Service::WarBoardViewController->Flyout();
    ASSERT_NE(flyout->OpponentState(), nullptr);

    // Once the war is over, scouting is refused with the reason, and the flyout stays.
    Hold(MakeWar(Phase::PhaseCooldown, {{"ally-1", "Aster", 5, 3, 2, 3}, {"ally-2", "Brill", 2, 1, 1, 0}}));
    game.Advance(2s);
    game.Tap("BtnOption1Top");
    game.Advance(0.5s);
    EXPECT_TRUE(Contains(game.VisibleTexts(), Service::Lang->Get("WAR_PREVENT_ENEMY_SCOUT_WRONG_PHASE")));
    EXPECT_NE(flyout->OpponentState(), nullptr);
    game.Screenshot(Concat("warboard-scout-refused-", ourFaction));

    Hold(MakeWar(Phase::PhaseAction, {{"ally-1", "Aster", 5, 3, 2, 3}, {"ally-2", "Brill", 2, 1, 1, 0}}));
    game.Advance(2s);
    game.Tap("BtnOption1Top");
    game.Advance(2s);
    EXPECT_GT(HeldCount(), 0);
    EXPECT_EQ(flyout->OpponentState(), nullptr);
}

TEST_P(WarBoard, ScoutingABuffBaseAsksTheServerForItsStatus) {
    HoldRequests(ServerAction::GUILD_WAR_GET_BASE_STATUS);
    EnterBoard(MakeWar(Phase::PhasePrep, {{"ally-1", "Aster", 5, 3, 2, 3}, {"ally-2", "Brill", 2, 1, 1, 0}}));
    game.Tap("00000000_warBuffTreads");
    game.Advance(1s);
    SquadWarFlyout* flyout = Service::WarBoardViewController->Flyout();
    ASSERT_NE(flyout->BuffBaseData(), nullptr);
    // Selecting a member's building takes the selection off the strip.
    game.Tap("BtnOption1Bottom");
    game.Advance(2s);
    EXPECT_GT(HeldCount(), 0);
    EXPECT_EQ(flyout->BuffBaseData(), nullptr);
    EXPECT_FALSE(ElementScope(Screen()).Checkbox("00000000_warBuffTreads")->Selected());
}

TEST_P(WarBoard, AFlyoutAskedToShowBeforeItsLayoutHasComeShowsNothing) {
    EnterBoard(MakeWar(Phase::PhasePrep));
    engine::SceneObject* building = BuildingOf("ally-1");
    SquadWarParticipantState* state = Service::WarBoardBuildingController->GetParticipantState(building);
    ASSERT_NE(state, nullptr);
    Ref early = New<SquadWarFlyout>();
    early->ShowParticipantOptions(building, state);
    EXPECT_EQ(early->OpponentState(), nullptr);
    game.Advance(1s);
    // Once it has come, the same request shows the options.
    early->ShowParticipantOptions(building, state);
    EXPECT_EQ(early->OpponentState(), state);
    early->Destroy();
}

// The owner edits the squad from the panel's overview on the board. The panel closes as the edit screen opens and keeps
// its place over the board's screens, so its button stands over the edit screen's edge; the edit screen is his to use
// all the same, and what he types reaches the server.
TEST_P(WarBoard, TheOwnerEditsTheSquadFromThePanelOnTheBoard) {
    game.Server().WithWorld([this](server::World& world) {
        server::SquadMembership me = *world.MembershipOf(Me());
        me.rank = server::SquadRank::Owner;
        world.SaveMember(me);
    });
    // Read before, or the perks' tutorial would stand before the panel.
    Service::SharedPlayerPrefs->SetPref(GameConstants::SQUADPERK_TUTORIAL_ACTIVE_PREF, "3");
    Service::SquadController->UpdateCurrentSquad();
    game.SyncWithServer();
    game.Advance(2s);
    EnterBoard(MakeWar(Phase::PhasePrep));
    game.Tap("ButtonChat");
    game.Advance(1s);
    game.Tap("SocialOverviewBtn");
    game.Advance(0.5s);
    game.Tap("BtnEdit");
    game.Advance(1s);
    game.Screenshot(Concat("warboard-squad-edit-", ourFaction));
    game.Tap("LabelInputSquadDesc");
    engine::Input::QueueText("on the board");
    game.Step(2);
    game.Tap("BtnDone");
    game.Advance(2s);
    game.SyncWithServer();
    std::string description;
    game.Server().WithWorld([&](server::World& world) { description = world.ExistingSquad(ourSquad).description; });
    EXPECT_EQ(description, "on the board");
}

// The board shows none of the home base's buttons, nor the offer's, even when an offer is told of meanwhile (as a
// building finished on the base asks for one); the way home brings the button back.
TEST_P(WarBoard, TheOffersButtonStaysAtHome) {
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    ASSERT_TRUE(game.IsShown("SpecialPromo"));
    EnterBoard(MakeWar(Phase::PhaseAction));
    EXPECT_FALSE(game.IsShown("SpecialPromo"));
    Service::EventManager->SendEvent(EventId::TargetedBundleContentPrepared);
    game.Advance(1s);
    game.Screenshot(Concat("warboard-offer-", ourFaction));
    EXPECT_FALSE(game.IsShown("SpecialPromo"));
    EXPECT_FALSE(game.IsShown("ButtonStore"));
    game.Tap("BtnCloseSquadWar");
    game.WaitForState<HomeState>(60s);
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown("SpecialPromo"));
}

INSTANTIATE_TEST_SUITE_P(BothFactions, WarBoard, testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

// The officer of a squad of three, at war with the residents, on the board.
class WarBoardAgainstTheResidents : public SquadOfThree {};

TEST_P(WarBoardAgainstTheResidents, ARivalChosenOnTheBoardIsScoutedFromTheFlyout) {
    SignUpAndMeetTheRival();
    War()->EnterWarBoardMode();
    game.WaitForState<WarBoardState>(60s);
    game.WaitUntil([] { return BoardIsReady(); }, "the buildings on the board");
    // Before the war the board shows the player's own squad of three.
    EXPECT_EQ(CountOf(Service::WarBoardBuildingController->GetCurrentParticipantBuildingList()), 3);
    game.Screenshot(Concat("warboard-residents-prep-", Text::ToLower(ToString(GetParam()))));

    AgeWar(3601);
    ASSERT_EQ(War()->GetCurrentStatus(), SquadWarStatusType::PhaseAction);
    game.Advance(2s);
    // In the war it shows the rivals; their first is chosen on the board and scouted from its flyout.
    const std::string rivalId =
        War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Participants.at(0)->SquadMemberId;
    const FactionType rivals = War()->GetSquadData(SquadWarSquadType::OPPONENT_SQUAD)->Faction;
    game.Tap(Concat("BtnFilterOpponent", rivals == FactionType::Empire ? "Emp" : "Rov"));
    EXPECT_EQ(Service::WarBoardBuildingController->CurrentSquadType(), SquadWarSquadType::OPPONENT_SQUAD);
    Service::WarBoardViewController->SelectAndCenterOn(rivalId);
    game.Advance(2s);
    SquadWarFlyout* flyout = Service::WarBoardViewController->Flyout();
    ASSERT_NE(flyout->OpponentState(), nullptr);
    EXPECT_EQ(flyout->OpponentState()->SquadMemberId, rivalId);
    game.Screenshot(Concat("warboard-residents-action-", Text::ToLower(ToString(GetParam()))));
    game.Tap("BtnOption1Top");
    game.WaitForState<BattleStartState>(60s);
    EXPECT_EQ(War()->CanAttackCurrentlyScoutedOpponent(), SquadWarScoutState::AttackAvailable);
}

INSTANTIATE_TEST_SUITE_P(BothFactions, WarBoardAgainstTheResidents,
                         testing::Values(FactionType::Empire, FactionType::Rovuz),
                         [](const testing::TestParamInfo<FactionType>& info) { return ToString(info.param); });

}  // namespace
}  // namespace kelvos
