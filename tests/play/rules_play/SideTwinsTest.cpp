#include <gtest/gtest.h>

#include "game/core/Service.h"
#include "game/economy/rules/GameUtils.h"
#include "game/economy/shared/IdentityRules.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "server/RuleBook.h"
#include "support/GameHarness.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

// Every building of the content becomes the same twin of each side in the game, which converts its base from its
// records, and on the local server, which converts the saved base from its own reading of the content's tables.
TEST(SideTwins, EveryBuildingOfTheContentBecomesTheSameTwinInTheGameAndOnTheServer) {
    GameHarness game;
    game.Start();
    const server::RuleBook rules(PackedContentFolder());
    const std::vector<BuildingTypeVO*> types = Service::StaticDataController->GetAll<BuildingTypeVO>();
    ASSERT_EQ(types.size(), rules.content.buildings.size());
    for (BuildingTypeVO* type : types) {
        for (const FactionType side : {FactionType::Empire, FactionType::Rovuz}) {
            SCOPED_TRACE(type->Uid() + " for " + ToString(side));
            const std::string inTheGame =
                type->Faction() == FactionType::Neutral ? type->Uid() : GameUtils::GetEquivalentSlow(type, side);
            const Rules::BuildingLevel* kind = rules.content.Building(type->Uid());
            ASSERT_NE(kind, nullptr);
            const Rules::BuildingLevel* twin = Rules::TwinOf(rules.content, *kind, side);
            EXPECT_EQ(inTheGame, twin ? twin->uid : type->Uid());
        }
    }
    game.Log().Take("No equivalent building");
}

}  // namespace
}  // namespace kelvos
