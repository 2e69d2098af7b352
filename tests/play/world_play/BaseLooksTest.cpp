/*
 * Draws bases off screen, once for each faction, to check what the starter base costs to draw and
 * that the listed building kinds show an outline when selected. The faction is fixed in the
 * fixture's constructor, before a test starts the game. Its name also goes into the screenshot
 * names, which keeps the two runs apart.
 */
#include "game/board/BuildingController.h"
#include "game/board/views/TrapViewComponent.h"
#include "game/core/Service.h"
#include "game/staticdata/records/RecordEnums.h"
#include "play/world_play/WorldFixture.h"
#include "runtime/engine/desktop/Desktop.h"
#include "runtime/engine/render/GraphicsDevice.h"

namespace kelvos {

namespace {

class BaseLooks : public BaseViews, public testing::WithParamInterface<FactionType> {
protected:
    BaseLooks() {
        game.options.faction = GetParam();
        game.graphics = engine::OffscreenGraphics();
    }

    // Also the front part of the building uids, as in "empire" + "Factory2", so the spelling must
    // match the static data.
    std::string Faction() const { return GetParam() == FactionType::Empire ? "empire" : "rovuz"; }
};

TEST_P(BaseLooks, TheStarterBaseStaysWithinItsDrawingBudget) {
    game.Start();
    game.Advance(3s);
    game.Screenshot("world-starter-" + Faction());
    game.Application().Step(true);
    const engine::FrameStats drawn = game.Application().Stats();
    // A frame in which nothing was drawn would satisfy both upper limits, so this rules it out.
    EXPECT_GT(drawn.triangles, 0);
    EXPECT_LE(drawn.triangles, 30000);
    EXPECT_LE(drawn.drawCalls, 300);
}

TEST_P(BaseLooks, EveryKindOfBuildingCanBeSelectedAndItsOwnerSeesHisTraps) {
    const std::vector<std::string> kinds = {"Factory2",
                                            "ContrabandGenerator1",
                                            "ContrabandStorage1",
                                            "FleetCommand1",
                                            "HeroMobilizer1",
                                            "OffenseLab1",
                                            "Armory1",
                                            "Cantina1",
                                            "NavigationCenter1",
                                            "ShieldGenerator1",
                                            "ChampionPlatform1",
                                            "SquadBuilding1",
                                            "ScoutTower1",
                                            "MortarTurret3",
                                            "MissileTurret5",
                                            "LanceTurret1",
                                            "StrikeTrap1",
                                            "TurretTrap1",
                                            "CreatureTrap1"};
    // Rows below the starter base, where no rock or thicket stands.
    constexpr int PER_ROW = 7;
    // In cells. Entry 8 falls in the second row: x = -14 + 1 * 4 = -10 and z = -13 - 1 * 4 = -17.
    constexpr int SPACING = 4;
    std::vector<Extra> extras;
    for (int i = 0; i < CountOf(kinds); ++i) {
        // The bare kind serves as the building's key, which lets the loops below find it without
        // the faction.
        extras.push_back({kinds[i], Faction() + kinds[i], -14 + i % PER_ROW * SPACING, -13 - i / PER_ROW * SPACING});
    }
    StartWith(extras);
    // Drags the ground from z -7 to z 7, which brings the added rows into view.
    game.Drag(game.PointOfCell(0, -7), game.PointOfCell(0, 7));
    game.Advance(3s);
    game.Screenshot("world-all-kinds-" + Faction());

    for (const char* trap : {"StrikeTrap1", "TurretTrap1", "CreatureTrap1"}) {
        EXPECT_TRUE(game.Entity(trap)->TrapViewComp->Contents()->ActiveSelf()) << trap;
    }
    for (const std::string& kind : kinds) {
        Service::BuildingController->SetSelectedBuilding(game.Entity(kind));
        game.Advance(0.5s);
        EXPECT_EQ(ShaderOf(kind), "Custom/Outline_Unlit") << kind;
        if (kind == "ShieldGenerator1" || kind == "MortarTurret3" || kind == "StrikeTrap1") {
            game.Advance(1s);
            game.Screenshot("world-selected-" + Faction() + kind);
        }
        // Deselects before the next round, so that each building is checked as the only one
        // selected.
        Service::BuildingController->EnsureDeselectSelectedBuilding();
    }
}

INSTANTIATE_TEST_SUITE_P(BothFactions, BaseLooks, testing::Values(FactionType::Empire, FactionType::Rovuz));

}  // namespace

}  // namespace kelvos
