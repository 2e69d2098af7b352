/*
 * Helpers that the road tests share for driving a running game through its screen and judging what
 * is drawn there. The fixture's methods work on one GameHarness: they tap or wait, advance the
 * game's time so that screens settle, and then hand the picture to CheckStation. What no screen
 * tells is read from the game's services, as in TakeBelongings and StartUpgrade, or from the
 * server's world, as in StartBuiltUp and ResidentSquad. Steps that later ones depend on throw when
 * they fail, while checks of looks mostly record a failure and let the road go on.
 */
#include "play/road/RoadStations.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>

#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "runtime/engine/Backend.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"

namespace kelvos {

// Failures here are non-fatal, so one visit reports every bad text, overlap and blank picture
// together, each with the picture's name.
void CheckStation(GameHarness& game, const std::string& picture) {
    game.Screenshot(picture);
    // A string id such as s_Replay or UPGRADE_HQ, a text that the strings lack, or a pattern left unfilled.
    static const std::regex stringId(R"((^|\W)s_\w+|\b[A-Z][A-Z0-9]*(_[A-Z0-9]+)+\b|LANG: |\{\d)");
    for (const std::string& text : game.VisibleTexts()) {
        EXPECT_FALSE(std::regex_search(text, stringId)) << picture << " shows \"" << text << "\"";
    }
    for (const std::string& crossing : game.OverlappingTexts()) {
        ADD_FAILURE() << picture << " overlaps " << crossing;
    }
    for (const std::string& blank : game.BlankPictures()) {
        ADD_FAILURE() << picture << " shows a blank picture: " << blank;
    }
}

// Two snapshots compare equal only if no building moved or changed its uid, since both go into one
// string under the building's key. The maps are sorted by key, so the order in which the game
// lists its entities doesn't matter.
Belongings TakeBelongings() {
    Belongings now;
    for (const SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        now.buildings[building->BuildingComp->BuildingTO->Key] =
            Concat(building->BuildingComp->BuildingType->Uid(), " at ", building->TransformComp->X, ",",
                   building->TransformComp->Z);
    }
    const CurrentPlayer& player = *Service::CurrentPlayer;
    const Inventory* inventory = player.Inventory;
    for (const InventoryStorage* storage :
         {inventory->Troop.Get(), inventory->Hero.Get(), inventory->SpecialAttack.Get()}) {
        for (const InventoryItemAmountTO& item : storage->GetAllItemAmounts()) {
            now.units[item.ItemUId] = item.ItemAmount;
        }
    }
    now.currencies = {{"credits", player.CurrentCreditsAmount()},
                      {"materials", player.CurrentMaterialsAmount()},
                      {"crystals", player.CurrentCrystalsAmount()}};
    return now;
}

// GoogleTest puts this into the test's name, so it must be unique for each parameter and hold only
// letters, digits or underscores.
std::string FactionTestName(const testing::TestParamInfo<FactionType>& info) {
    return info.param == FactionType::Empire ? "Empire" : "Rovuz";
}

std::string RoadStations::On(const std::string& element, const std::string& itemUid) {
    return UXUtils::FormatAppendedName(element, itemUid);
}

CurrentPlayer& RoadStations::Player() {
    return *Service::CurrentPlayer;
}

// For the Empire, the name "base" gives the picture "road-empire-base", so the two factions'
// pictures stay apart.
void RoadStations::Station(const std::string& name) {
    CheckStation(game, Concat("road-", Faction(), "-", name));
}

void RoadStations::LetGo() {
    game.TapAt({300, static_cast<float>(game.options.height) - 100});
    game.Advance(1s);
}

void RoadStations::TapContextButton(const std::string& id) {
    game.Tap("ButtonContext (ButtonContextParent_" + id + ")");
}

// The look for the button happens once, without waiting: the offer must already be up when this is
// called. With no offer it does nothing, so it can follow any purchase.
void RoadStations::PayIfAsked(const std::string& station) {
    if (!game.CanTap("BtnPay")) {
        return;
    }
    if (!station.empty()) {
        game.Advance(1s);
        Station(station);
    }
    game.Tap("BtnPay");
    game.Advance(1s);
}

void RoadStations::StartUpgrade(const std::string& key) {
    game.TapBuilding(key);
    TapContextButton("Upgrade");
    game.Advance(1s);
    game.Tap("ButtonPrimary");
    PayIfAsked();
    game.Advance(2s);
    // The contract proves that the taps took effect. Throwing ends the test here, rather than at a
    // later wait for work that never started.
    if (!Service::ISupportController->FindCurrentContract(key)) {
        throw std::runtime_error("No upgrade of " + key + " began");
    }
    LetGo();
}

void RoadStations::Listen(int lines) {
    for (int line = 0; line < lines; ++line) {
        game.Tap("BtnNext");
        game.Advance(1s);
    }
}

// Both waits look for the same next button, so the first word has to be tapped away before the
// perks open, or the second wait would end at once on the old dialogue.
void RoadStations::ReadThePerkTutorial(const std::string& station) {
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the word on the squad's perks", 30s);
    game.Advance(1s);
    if (!station.empty()) {
        Station(station);
    }
    Listen();
    game.Tap("SocialPerksBtn");
    game.WaitUntil([this] { return game.CanTap("BtnNext"); }, "the word in the perks", 30s);
    game.Advance(1s);
    if (!station.empty()) {
        Station(station + "-perks");
    }
    Listen(2);
    game.Tap("SocialChatBtn");
    game.Advance(1s);
}

void RoadStations::WaitForResult() {
    game.WaitUntil([this] { return game.CanTap("ButtonPrimaryAction"); }, "the result", 400s);
    game.Advance(4s);
}

void RoadStations::Land(const std::string& unitUid, int count, float z) {
    const std::string card = On("CheckboxTroop", unitUid);
    // The first card comes selected, and a second tap would take the selection away again.
    if (!Service::UXController->HUD->GetOptionalElement<UXCheckbox>(card)->Selected()) {
        game.Tap(card);
    }
    // Integer division centres the row around x = 0: a count of 20 lands on -10 to 9, a count of 5
    // on -2 to 2.
    const float first = -static_cast<float>(count / 2);
    // The tap is part of the condition, so it is repeated until the battle's state changes. The
    // other units follow only then, with one tap each.
    game.WaitUntil(
        [&] {
            game.TapCell(first, z);
            return Service::GameStateMachine->IsIn<BattlePlayState>();
        },
        "the first landing", 20s);
    for (int unit = 1; unit < count; ++unit) {
        game.TapCell(first + static_cast<float>(unit), z);
    }
}

void RoadStations::StartBuiltUp(int hqLevel, int riflemen, int medals,
                                const std::function<void(nlohmann::json& playerModel)>& edit) {
    game.Quit();
    game.Launch();
    // A player is created only when no credentials are stored; otherwise the stored player is
    // built up.
    if (PlayerCredentials::PlayerId().empty()) {
        const auto [playerId, secret] = game.Server().CreatePlayer();
        PlayerCredentials::SetSecret(secret);
        PlayerCredentials::SetPlayerId(playerId);
    }
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json player = world.Player(PlayerCredentials::PlayerId());
        // A reference into the player's record, so changes to the model, including those made by
        // edit, are saved with it.
        nlohmann::json& model = player["playerModel"];
        for (nlohmann::json& building : model["map"]["buildings"]) {
            // Any uid containing "HQ" is replaced: level 4 for the Empire becomes "empireHQ4", at
            // the same key and place.
            if (building["uid"].get<std::string>().find("HQ") != std::string::npos) {
                building["uid"] = Concat(Faction(), "HQ", hqLevel);
            }
        }
        model["map"]["buildings"].push_back(
            {{"key", "bld_squad"}, {"uid", Uid("SquadBuilding1")}, {"x", 14}, {"z", 14}});
        model["inventory"]["subStorage"]["troop"]["storage"][Uid("Rifleman1")] = {{"amount", riflemen},
                                                                                  {"capacity", -1}};
        // Runs after the squad building and riflemen are set, so it can override them. The ratings
        // are written afterwards, outside the model it receives.
        if (edit) {
            edit(model);
        }
        player["scalars"]["attackRating"] = medals;
        player["scalars"]["defenseRating"] = 0;
        world.SavePlayer(PlayerCredentials::PlayerId(), player);
    });
    game.WaitForState<HomeState>(60s);
    // The loading screen fades, and the camera comes down.
    game.Advance(2s);
}

// Passes when either name has nothing drawn. The two prefixes must not match the same part, which
// would then be compared with itself.
void RoadStations::ExpectApart(const std::string& one, const std::string& other) {
    const std::vector<Rect> others = game.AreasOf(other);
    for (const Rect& area : game.AreasOf(one)) {
        for (const Rect& covered : others) {
            EXPECT_FALSE(area.Overlaps(covered)) << one << " covers " << other;
        }
    }
}

void RoadStations::ExpectOnPlates(const std::string& label, const std::string& plate) {
    const std::vector<Rect> labels = game.AreasOf(label);
    const std::vector<Rect> plates = game.AreasOf(plate);
    EXPECT_FALSE(labels.empty()) << "no " << label << " is drawn";
    for (const Rect& area : labels) {
        // A label lies inside a plate exactly when their intersection is the label itself: one
        // spanning 10 to 30 passes on a plate from 0 to 40, but is cut to 10 to 20 by one ending
        // at 20.
        EXPECT_TRUE(std::ranges::any_of(plates, [&](const Rect& on) { return on.Intersection(area) == area; }))
            << label << " at " << area.x << "," << area.y << " stands on no " << plate;
    }
}

void RoadStations::ExpectPortraitWhole() {
    const engine::SceneObject* picture = engine::SceneObject::Find("Char01");
    const engine::SceneObject* lens = engine::SceneObject::Find("HoloCam");
    // A fatal assertion leaves only this method, before the pointers are used; the calling test
    // continues.
    ASSERT_TRUE(picture && lens) << "no character speaks";
    // The picture is drawn by the hologram's own camera, facing it.
    const Bounds bounds = picture->GetComponent<engine::Renderer>()->WorldBounds();
    const engine::Camera* camera = lens->GetComponent<engine::Camera>();
    const Vec3 low = camera->WorldToScreenPoint(bounds.Min());
    const Vec3 high = camera->WorldToScreenPoint(bounds.Max());
    // Projection may swap which corner is lower or further left, so the rectangle is rebuilt from
    // the smaller and larger coordinates.
    const Rect seen = Rect::FromMinMax(Vec2(std::min(low.x, high.x), std::min(low.y, high.y)),
                                       Vec2(std::max(low.x, high.x), std::max(low.y, high.y)));
    const Rect screen = Rect::FromMinMax({}, engine::Screen::Size());
    EXPECT_EQ(seen.Intersection(screen), seen) << "the picture reaches " << seen.y << " to " << seen.YMax();
    for (const Rect& box : game.AreasOf("LabelNpcMessageBottomLeft")) {
        EXPECT_FALSE(seen.Overlaps(box)) << "the picture runs into its lines";
    }
}

std::string RoadStations::ResidentSquad(const std::string& name) {
    std::string id;
    game.Server().WithWorld([&](server::World& world) {
        for (const server::SquadRecord& squad : world.Squads()) {
            // The search runs through all squads, so the last one of that name wins. An id still
            // empty afterwards means no match and throws.
            id = squad.name == name ? squad.id : id;
        }
    });
    if (id.empty()) {
        throw std::runtime_error("No resident squad " + name);
    }
    return id;
}

}  // namespace kelvos
