#include "game/staticdata/sheets/Row.h"
#include "game/staticdata/sheets/RuzFile.h"
#include "game/staticdata/sheets/Sheet.h"
#include "packer/Diagnostics.h"
#include "packer/sheets/SheetTable.h"
#include "packer/sheets/SheetWriter.h"
#include "runtime/base/DateTime.h"
#include "server/RuleBook.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// The server reads the content's cells as the game reads them, on copies of the sample content that write them in
// other forms that the game takes alike.
class ServerCells : public ServerFixture {
protected:
    static JsonDocument* RowOf(JsonDocument& sheets, const std::string& sheet, const std::string& uid) {
        for (JsonDocument& row : sheets.at(sheet)) {
            if (row.at("uid") == uid) {
                return &row;
            }
        }
        return nullptr;
    }

    JsonDocument Prizes() { return LogIn()["prizes"]; }
};

// Every cell of every kind of column reads on the server as the game reads the same cell of its sheet file, whatever
// the reader asks of it: a float as a whole number is truncated, a text is no list, a flag is no text "yes".
TEST(ServerCellReaders, EveryCellReadsAsTheGameReadsIt) {
    const char* CSV =
        "uid,word,count:int,minus:int,real:float,flag:flag,list:list,points:commas,sounds:weights\n"
        "a,false,7,-5,2.75,yes,x y,1 2,hit:2 miss\n"
        "b,12 13,,-2147483648,-0.5,no,single,,\n"
        "c,,2147483647,,,,,,\n";
    packer::Diagnostics diagnostics;
    std::vector<packer::SheetTable> tables(1, packer::SheetTable("S"));
    tables[0].ReadCsv(CSV, "S", diagnostics);
    ASSERT_FALSE(diagnostics.Failed());
    const RuzFile* file = New<RuzFile>(packer::WriteSheetFile(tables));
    const nlohmann::json served = nlohmann::json::parse(packer::WriteSheetsAsJson(tables)).at("S");
    ASSERT_EQ(served.size(), file->GetSheet(0)->GetAllRows()->size());
    for (size_t i = 0; i < served.size(); ++i) {
        const Row& row = file->GetSheet(0)->GetAllRows()->at(i);
        for (const std::string column :
             {"uid", "word", "count", "minus", "real", "flag", "list", "points", "sounds", "absent"}) {
            SCOPED_TRACE(row.Uid() + "." + column);
            EXPECT_EQ(NumberCell(served[i], column), row.TryGetInt(column));
            EXPECT_EQ(FloatCell(served[i], column), row.TryGetFloat(column));
            EXPECT_EQ(FlagCell(served[i], column), row.TryGetBool(column));
            EXPECT_EQ(TextCell(served[i], column), row.TryGetString(column));
            EXPECT_EQ(ListCell(served[i], column), row.TryGetStringArray(column));
        }
    }
}

// A list constant reads on the server entry by entry as the game splits it: an empty entry, left by a doubled or a
// trailing separator, keeps its place and reads as 0, where the server once dropped it and moved the later entries up.
TEST_F(ServerCells, AListedConstantKeepsThePlacesOfItsEmptyEntries) {
    UseConstants({{"pvp_search_cost_by_hq_level", "10 20  30"},
                  {"squadperk_reputation_max_limit", "10  20"},
                  {"stars_per_relocation", "3,4,5,"},
                  {"crystals_per_relocation_star", "5,,7"}});
    const RuleBook rules(contentFolder);
    const struct {
        const char* name;
        char separator;
        int64_t place;
        int64_t listed;
    } CASES[] = {
        {"pvp_search_cost_by_hq_level", ' ', 0, 10},
        {"pvp_search_cost_by_hq_level", ' ', 2, 20},
        {"pvp_search_cost_by_hq_level", ' ', 3, 0},
        {"pvp_search_cost_by_hq_level", ' ', 4, 30},
        {"pvp_search_cost_by_hq_level", ' ', 9, 30},
        {"squadperk_reputation_max_limit", ' ', 2, 0},
        {"squadperk_reputation_max_limit", ' ', 3, 20},
        {"stars_per_relocation", ',', 3, 5},
        {"stars_per_relocation", ',', 4, 0},
        {"stars_per_relocation", ',', 6, 0},
        {"crystals_per_relocation_star", ',', 2, 0},
        {"crystals_per_relocation_star", ',', 3, 7},
    };
    for (const auto& test : CASES) {
        SCOPED_TRACE(fmt::format("{} at {}", test.name, test.place));
        EXPECT_EQ(rules.ListedConstant(test.name, test.place, test.separator), test.listed);
    }
}

// Where the relocation tables have an empty or bad entry, are of unequal length, are empty or end below the player's
// headquarters level, the game drops them or finds no entry and asks its fallback: 15 crystals for the whole move of
// a player without stars; the server read an entry at his level, took the move for a few crystals or free, and the
// game never offered that.
TEST_F(ServerCells, AMalformedRelocationTableAsksTheGamesFallback) {
    const struct {
        const char* crystals;
        const char* stars;
        int64_t headquarters;
    } CASES[] = {
        {"5,,5,5,5,5", "3,3,3,5,5,5", 1}, {"5,five,5", "3,3,3", 1}, {"5,5", "3,3,3", 1}, {"", "3", 1}, {"5", "3", 2},
    };
    constexpr int64_t FALLBACK_PRICE = 15;
    for (const auto& test : CASES) {
        SCOPED_TRACE(fmt::format("'{}' and '{}' at level {}", test.crystals, test.stars, test.headquarters));
        UseConstants({{"crystals_per_relocation_star", test.crystals}, {"stars_per_relocation", test.stars}});
        StartServer();
        SignUp();
        EditModel([](JsonDocument& model) { model["map"]["buildings"].push_back(NavigationCenter()); });
        const auto relocateWith = [&](int64_t crystals) {
            EditModel([&](JsonDocument& model) {
                model["unlockedPlanets"] = {"planet2"};
                model["relocationStarCount"] = 0;
                model["inventory"]["storage"]["crystals"]["amount"] = crystals;
                for (JsonDocument& building : model["map"]["buildings"]) {
                    if (building["uid"] == "empireHQ1") {
                        building["uid"] = fmt::format("empireHQ{}", test.headquarters);
                    }
                }
            });
            return StatusOf("player.planet.relocate", {{"planet", "planet2"}, {"payWithHardCurrency", true}});
        };
        EXPECT_NE(relocateWith(FALLBACK_PRICE - 1), 0);
        EXPECT_EQ(relocateWith(FALLBACK_PRICE), 0);
    }
}

// A reward whose currencies a content patch writes in a column declared without its list kind gives nothing in the
// game, which reads only a list there; the server, which split the text, kept its crystals among the prizes.
TEST_F(ServerCells, ARewardColumnWithoutItsListKindGivesNothing) {
    UseContentPatch({{"RewardData", "uid,currencyRewards\nplainTextReward,crystals:50"},
                     {"LimitedTimeRewards", "uid,rewardData\nltr_welcome,plainTextReward"}});
    StartServer();
    SignUp();
    Do("player.telvane.claimReward", {{"uid", "ltr_welcome"}, {"rewardContext", "cc_welcome_reward"}});
    EXPECT_EQ(Prizes()["resources"].value("crystals", int64_t{0}), 0);
}

// Each crate holds one supply whose reward type or faction is written otherwise than the sample content writes it:
// the game grants what it draws, and so must the server, or the prize is gone at the next start.
TEST_F(ServerCells, ACrateSupplyInAnyFormOfItsTypeAndFactionIsGranted) {
    struct Case {
        const char* supply;
        const char* rewardType;
        const char* faction;
        const char* kind;
        const char* group;
        int64_t amount;
    };
    const std::vector<Case> cases = {
        {"supplyTroopEmpire", "Troop", "empire", "troop", "empireHeavy", 3},
        {"supplyHeroEmpire", "Hero", "empire", "troop", "empireCommander", 1},
        {"supplyStarshipEmpire", "SpecialAttack", "empire", "specialAttack", "empireStrafer", 2},
        {"supplyTroopRovuz", "troop", "Empire", "troop", "empireHeavy", 3},
    };
    UseSheets([&](JsonDocument& sheets) {
        for (const Case& row : cases) {
            JsonDocument supply = *RowOf(sheets, "CrateSupply", row.supply);
            supply["uid"] = std::string(row.supply) + "Spelt";
            supply["crateSupplyPoolUid"] = JsonDocument::array({std::string("pool_") + row.supply});
            supply["rewardType"] = row.rewardType;
            supply["faction"] = row.faction;
            // A Rovuz supply that names the Empire gives the Empire's unit.
            supply["rewardUid"] = Text::Replace(supply["rewardUid"].get<std::string>(), "rovuz", "empire");
            sheets["CrateSupply"].push_back(supply);
            sheets["CrateSupplyPool"].push_back({{"uid", std::string("pool_") + row.supply}});
            sheets["Crate"].push_back({{"uid", std::string("crate_") + row.supply},
                                       {"purchasable", true},
                                       {"supplyPoolUid", JsonDocument::array({std::string("pool_") + row.supply})}});
        }
    });
    StartServer();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.supply);
        SignUp();
        const JsonDocument bought = Do("player.store.crate.buy", {{"crateId", std::string("crate_") + row.supply}});
        ASSERT_EQ(bought["resolvedSupplies"].size(), 1u) << bought;
        EXPECT_EQ(Prizes()[row.kind].value(row.group, int64_t{0}), row.amount);
    }
}

// A hero whose row gives him a size other than 1 is of size 1 in the game, and one typed "Hero" is a hero there: the
// mobilizer trains him, and the server delivers him as the game does.
TEST_F(ServerCells, AHeroIsOfSizeOneAndOfHisTypeInAnyForm) {
    for (const auto& [type, size] : {std::pair{"hero", "3"}, std::pair{"Hero", "1"}, std::pair{"Hero", "2"}}) {
        SCOPED_TRACE(std::string(type) + " of size " + size);
        UseSheets([&](JsonDocument& sheets) {
            for (JsonDocument& troop : sheets.at("TroopData")) {
                if (troop.at("unitID") == "empireCommander") {
                    troop["type"] = type;
                    troop["size"] = size;
                }
            }
        });
        StartServer();
        SignUp();
        EditModel([](JsonDocument& model) {
            model["map"]["buildings"].push_back(
                {{"key", "mobilizer"}, {"uid", "empireHeroMobilizer1"}, {"x", -20}, {"z", -20}});
        });
        const JsonDocument train =
            MakeCommand("player.deployable.train",
                        {{"constructor", "mobilizer"}, {"unitTypeId", "empireCommander1"}, {"quantity", 1}});
        ASSERT_EQ(Post({train}).at(0).at("status"), 0) << logLines.back();
        now += 3600;
        JsonDocument model = LogIn();
        EXPECT_EQ(model["inventory"]["subStorage"]["hero"]["storage"]["empireCommander1"]["amount"], 1);
        EXPECT_EQ(model["frozenBuildings"], JsonDocument::array());
    }
}

// The store offers a limited-edition item to the faction that its row names in any form.
TEST_F(ServerCells, ALimitedEditionItemOfItsFactionInAnyFormIsSold) {
    UseSheets([](JsonDocument& sheets) {
        (*RowOf(sheets, "LimitedEditionItemData", "leiCrateEmpire_20240520"))["faction"] = "Empire";
    });
    StartServer();
    SignUp();
    now = DateTime(2024, 6, 1).UnixSeconds();
    EXPECT_EQ(StatusOf("player.store.crate.buyLE", {{"leUid", "leiCrateEmpire_20240520"}}), 0);
}

// A claimed reward of the news feed waits in the prize inventory with what the game put there: an entry without an
// amount gives nothing, and one with a second colon gives none of its currency.
TEST_F(ServerCells, ARewardEntryThatTheGameSkipsIsNoPrize) {
    UseSheets([](JsonDocument& sheets) {
        JsonDocument& reward = *RowOf(sheets, "RewardData", "welcomeNewsReward");
        reward["currencyRewards"] = JsonDocument::array({"crystals:50", "credits", "materials:1:2"});
        reward["troopRewards"] = JsonDocument::array({"empireHeavy1", "empireRifleman1:2"});
    });
    StartServer();
    SignUp();
    Do("player.telvane.claimReward", {{"uid", "ltr_welcome"}, {"rewardContext", "cc_welcome_reward"}});
    const JsonDocument prizes = Prizes();
    EXPECT_EQ(prizes["resources"].value("crystals", int64_t{0}), 50);
    EXPECT_EQ(prizes["resources"].value("credits", int64_t{0}), 0);
    EXPECT_EQ(prizes["resources"].value("materials", int64_t{0}), 0);
    EXPECT_EQ(prizes["troop"].value("empireHeavy", int64_t{0}), 0);
    EXPECT_EQ(prizes["troop"].value("empireRifleman", int64_t{0}), 2);
}

// An offer's reward that goes to the base at once grants its units and research levels as the game grants them there,
// by the number between the first colon and the next, where only the prizes read the whole text after the colon.
TEST_F(ServerCells, AnOffersRewardGivesTheBaseWhatTheGameGivesIt) {
    UseSheets([](JsonDocument& sheets) {
        JsonDocument& reward = *RowOf(sheets, "RewardData", "offerRewardCrystals");
        reward["troopRewards"] = JsonDocument::array({"empireRifleman1:2:9"});
        reward["troopResearchInstantUpgrades"] = JsonDocument::array({"empireHeavy1:2:1"});
    });
    StartServer();
    SignUp();
    const auto riflemen = [this] {
        return LogIn()["inventory"]["subStorage"]["troop"]["storage"]
            .value("empireRifleman1", JsonDocument::object())
            .value("amount", int64_t{0});
    };
    const int64_t before = riflemen();
    Do("player.store.offers.trigger", {{"offerUid", "offerCrateDeal"}});
    Do("player.store.offers.buy", {{"offerUid", "offerCrateDeal"}});
    EXPECT_EQ(riflemen(), before + 2);
    EXPECT_EQ(LogIn()["upgrades"].value("troop", JsonDocument::object()).value("empireHeavy", int64_t{0}), 2);
}

// A mission's type in any form that the game takes is that type: an attack's claim wins it no stars, as a goal in the
// base would, and an event counts its goals.
TEST_F(ServerCells, AMissionIsOfItsTypeInAnyForm) {
    UseSheets([](JsonDocument& sheets) {
        (*RowOf(sheets, "CampaignMissionData", "empireFrontier1"))["missionType"] = "Attack";
        (*RowOf(sheets, "CampaignMissionData", "empireFrontier6"))["missionType"] = "Event";
    });
    StartServer();
    SignUp();
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier1"}});
    JsonDocument missions = LogIn()["missions"];
    EXPECT_EQ(missions["empireFrontier1"].value("earnedStars", int64_t{0}), 0);
    EXPECT_FALSE(missions.contains("empireFrontier2"));

    EditModel([](JsonDocument& model) {
        model["missions"]["empireFrontier6"] = {
            {"uid", "empireFrontier6"}, {"campaignUid", "empireFrontier"}, {"earnedStars", 0}, {"status", "active"}};
    });
    Do("player.missions.updateCounters", {{"missionUid", "empireFrontier6"}, {"counters", {{"TrainFourInfantry", 2}}}});
    EXPECT_EQ(LogIn()["missions"]["empireFrontier6"]["counters"], (JsonDocument{{"TrainFourInfantry", 2}}));
}

// An objective counts what its type and item name as the game reads them, "train_troop_type" and "TrainTroopType"
// alike; a type or item that the game takes for no member ("TRAIN_TROOP", "INFANTRY", "trainTroopId") counts
// nothing there, and must count nothing here either, or a restart shows it done. An episode's task, whose action
// reads the same way, is handed to the game by its type's own name.
TEST_F(ServerCells, AGoalCountsWhatItsTypeAndItemNameAsTheGameReadsThem) {
    struct Case {
        const char* uid;
        const char* type;
        const char* item;
    };
    const std::vector<Case> cases = {
        {"asSampled", "train_troop_type", "infantry"},
        {"ownNames", "TrainTroopType", "Infantry"},
        {"shouted", "TRAIN_TROOP", ""},
        {"shoutedItem", "train_troop_type", "INFANTRY"},
        {"camelId", "trainTroopId", "empireRifleman"},
    };
    UseSheets([&](JsonDocument& sheets) {
        sheets["ObjTable"] = JsonDocument::array();
        for (const Case& row : cases) {
            sheets["ObjTable"].push_back({{"uid", row.uid},
                                          {"objBucket", "planet1Daily"},
                                          {"type", row.type},
                                          {"item", row.item},
                                          {"hq4", "1000"},
                                          {"crateRewardUid", "crateObjective"}});
        }
        sheets["ObjSeries"][0]["objCount"] = std::to_string(cases.size());
        for (JsonDocument& action : sheets.at("EpisodeTaskAction")) {
            if (action.value("type", std::string()) == "TrainTroop") {
                action["type"] = "train_troop";
            }
        }
    });
    // A day into the sample episode, in the morning, long before the objectives' round ends.
    now = 1'719'792'000 + 24 * 3600 - 12 * 3600;
    StartServer();
    SignUp();
    EXPECT_EQ(LogIn()["episodeProgressInfo"]["currentTask"]["type"], "TrainTroop");

    Do("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 3}});
    now += 3600;
    const JsonDocument model = LogIn();
    std::map<std::string, int64_t> counts;
    for (const JsonDocument& objective : model["playerObjectives"]["planet1"]["progress"]) {
        counts[objective["uid"]] = objective["count"];
    }
    const std::map<std::string, int64_t> counted = {
        {"asSampled", 3}, {"ownNames", 3}, {"shouted", 0}, {"shoutedItem", 0}, {"camelId", 0}};
    EXPECT_EQ(counts, counted);
    EXPECT_EQ(model["episodeProgressInfo"]["currentTask"]["count"], 3);
}

// A creature trap whose event type is written in another form still captures its creature, and one whose event data
// keeps a trailing blank calls the creature's ship by its uid, as the game trims it.
TEST_F(ServerCells, ACreatureTrapInAnyFormCapturesWithItsShip) {
    for (const auto& [column, text] :
         {std::pair("eventType", "CreatureSpecialAttack"), std::pair("eventData", "empireCreatureCarrier1 ")}) {
        SCOPED_TRACE(column);
        UseSheets([&](JsonDocument& sheets) { (*RowOf(sheets, "TrapData", "empireCreatureTrap1"))[column] = text; });
        StartServer();
        SignUp();
        EditModel([](JsonDocument& model) {
            model["map"]["buildings"].push_back(
                {{"key", "trap"}, {"uid", "empireCreatureTrap1"}, {"x", -20}, {"z", -20}});
        });
        EXPECT_EQ(StatusOf("player.building.capture", {{"instanceId", "trap"}, {"creatureTroopUid", "empireRavager1"}}),
                  0)
            << logLines.back();
        EXPECT_TRUE(Text::Contains(SavedText(), R"("specialAttackUid":"empireCreatureCarrier1")")) << SavedText();
    }
}

// A perk's effect names the building that it favours in any form: the relocation perk takes stars off a move to
// another planet, and the training perk shortens a troop's training.
TEST_F(ServerCells, APerkEffectNamesItsBuildingInAnyForm) {
    UseSheets([](JsonDocument& sheets) {
        const std::map<std::string, std::string> spelt = {
            {"barracks", "Barracks"}, {"navigation_center", "NavigationCenter"}, {"resource", "Resource"}};
        for (JsonDocument& effect : sheets.at("PerkEffects")) {
            effect["building"] = spelt.at(effect.at("building"));
        }
    });
    StartServer();
    SignUp();
    const auto activate = [this](const char* perk) {
        EditModel([&](JsonDocument& model) {
            model["perksInfo"]["perks"]["activatedPerks"] =
                JsonDocument::array({{{"perkId", perk}, {"startTime", now - 60}, {"endTime", now + 3600}}});
        });
    };

    // Three stars at the first level of the headquarters, less the perk's two.
    activate("perk_relocation2");
    EditModel([](JsonDocument& model) {
        model["unlockedPlanets"] = {"planet2"};
        model["relocationStarCount"] = 1;
        model["inventory"]["storage"]["crystals"]["amount"] = 0;
        model["map"]["buildings"].push_back(NavigationCenter());
    });
    EXPECT_EQ(StatusOf("player.planet.relocate", {{"planet", "planet2"}, {"payWithHardCurrency", false}}), 0);

    // A rifleman takes three seconds, less the perk's 30 percent, rounded down.
    SignUp();
    activate("perk_troopTime2");
    const auto riflemen = [this] {
        return LogIn()["inventory"]["subStorage"]["troop"]["storage"]
            .value("empireRifleman1", JsonDocument::object())
            .value("amount", int64_t{0});
    };
    const int64_t before = riflemen();
    Do("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 1}});
    now += 2;
    EXPECT_EQ(riflemen(), before + 1);
}

// Buildings whose type, subtype, currency and faction are written as the members' own names ("HeroMobilizer",
// "Credits", "Empire") house, store and train as those of the sample content do.
TEST_F(ServerCells, BuildingsOfTheirKindInAnyFormWorkAlike) {
    const auto play = [this] {
        StartServer();
        SignUp();
        EditModel([](JsonDocument& model) {
            model["map"]["buildings"].push_back(
                {{"key", "mobilizer"}, {"uid", "empireHeroMobilizer1"}, {"x", -20}, {"z", -20}});
        });
        // The starport holds 22, and the queue is fed in two helpings.
        for (int helping = 0; helping < 2; ++helping) {
            Do("player.deployable.train",
               {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 12}});
            now += 1000;
        }
        Do("player.deployable.train",
           {{"constructor", "mobilizer"}, {"unitTypeId", "empireCommander1"}, {"quantity", 1}});
        now += 1000;
        JsonDocument model = LogIn();
        return JsonDocument{{"storage", model["inventory"]["storage"]},
                            {"subStorage", model["inventory"]["subStorage"]},
                            {"frozen", model["frozenBuildings"]},
                            {"armory", model["activeArmory"]}};
    };
    const JsonDocument asSampled = play();

    // "hero_mobilizer" becomes "HeroMobilizer", and "HQ" stays.
    const auto memberName = [](const std::string& text) {
        std::string name;
        bool startsWord = true;
        for (const char c : text) {
            if (c != '_') {
                name += startsWord ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            }
            startsWord = c == '_';
        }
        return name;
    };
    UseSheets([&](JsonDocument& sheets) {
        for (JsonDocument& building : sheets.at("BuildingData")) {
            for (const char* column : {"type", "subType", "currency", "faction"}) {
                if (building.contains(column)) {
                    building[column] = memberName(building[column]);
                }
            }
        }
    });
    EXPECT_EQ(play(), asSampled);
}

// Objectives, raid pools, episode tasks and chapters whose faction is written "Empire" are the Empire player's, as in
// the game.
TEST_F(ServerCells, TheSideOfObjectivesRaidsAndEpisodeTasksCountsInAnyForm) {
    // A day into the sample episode.
    now = 1'719'792'000 + 24 * 3600;
    const auto play = [this] {
        StartServer();
        SignUp();
        JsonDocument model = LogIn();
        return JsonDocument{{"objectives", model["playerObjectives"]},
                            {"raids", model["raids"]},
                            {"task", model["episodeProgressInfo"]["currentTask"]["actionUID"]}};
    };
    const JsonDocument asSampled = play();
    ASSERT_FALSE(asSampled["objectives"].empty());
    ASSERT_FALSE(asSampled["raids"].empty());
    ASSERT_FALSE(asSampled["task"].is_null());

    UseSheets([](JsonDocument& sheets) {
        for (const char* sheet : {"ObjTable", "RaidMissionPool", "EpisodeTaskAction", "CampaignData"}) {
            for (JsonDocument& row : sheets.at(sheet)) {
                if (row.value("faction", std::string()) == "empire") {
                    row["faction"] = "Empire";
                }
            }
        }
    });
    EXPECT_EQ(play(), asSampled);
}

// The chapter after the last mission of one is the next of the same side, however each writes the side.
TEST_F(ServerCells, TheNextChapterIsOfTheSameSideInAnyForm) {
    UseSheets([](JsonDocument& sheets) { (*RowOf(sheets, "CampaignData", "empireFrontier"))["faction"] = "Empire"; });
    StartServer();
    SignUp();
    EditModel([](JsonDocument& model) {
        model["missions"]["empireFrontier9"] = {
            {"uid", "empireFrontier9"}, {"campaignUid", "empireFrontier"}, {"earnedStars", 0}, {"status", "default"}};
    });
    Do("player.pve.start", {{"missionUid", "empireFrontier9"}});
    Do("player.pve.complete", {{"stars", 1}});
    EXPECT_EQ(LogIn()["missions"]["empireBadlands1"]["status"], "default");
}

// A mission's reward grants its units as the game grants them: an entry without an amount gives none, and one with a
// second colon the number before it.
TEST_F(ServerCells, AMissionsRewardGrantsTheUnitsThatTheGameGrants) {
    UseSheets([](JsonDocument& sheets) {
        (*RowOf(sheets, "RewardData", "empireMissionReward5"))["troopRewards"] =
            JsonDocument::array({"empireRifleman1:2", "empireRifleman1", "empireRifleman1:1:5"});
    });
    StartServer();
    SignUp();
    const auto riflemen = [this] {
        return LogIn()["inventory"]["subStorage"]["troop"]["storage"]
            .value("empireRifleman1", JsonDocument::object())
            .value("amount", int64_t{0});
    };
    EditModel([](JsonDocument& model) {
        model["inventory"]["subStorage"]["troop"]["storage"] = JsonDocument::object();
        model["missions"]["empireFrontier5"] = {
            {"uid", "empireFrontier5"}, {"campaignUid", "empireFrontier"}, {"earnedStars", 0}, {"status", "default"}};
    });
    Do("player.missions.claimMission", {{"missionUid", "empireFrontier5"}});
    EXPECT_EQ(riflemen(), 3);
}

// A mission's reward grants its heroes and starships, each into its own storage, as the game grants them with the
// troops; a reward one of whose units finds no room grants none of them, and the claim waits.
TEST_F(ServerCells, AMissionsRewardGrantsItsHeroesAndStarshipsAsTheGameDoes) {
    UseSheets([](JsonDocument& sheets) {
        JsonDocument& reward = *RowOf(sheets, "RewardData", "empireMissionReward5");
        reward["troopRewards"] = JsonDocument::array({"empireRifleman1:2"});
        reward["heroRewards"] = JsonDocument::array({"empireCommander1:1"});
        reward["specAttackRewards"] = JsonDocument::array({"empireStrafer1:1"});
    });
    StartServer();
    SignUp();
    const auto build = [this](const char* key, const char* uid, int64_t x) {
        EditModel([&](JsonDocument& model) {
            model["map"]["buildings"].push_back({{"key", key}, {"uid", uid}, {"x", x}, {"z", -20}});
        });
    };
    const auto claim = [this] {
        EditModel([](JsonDocument& model) {
            for (const char* storage : {"troop", "hero", "specialAttack"}) {
                model["inventory"]["subStorage"][storage]["storage"] = JsonDocument::object();
            }
            model["missions"]["empireFrontier5"] = {{"uid", "empireFrontier5"},
                                                    {"campaignUid", "empireFrontier"},
                                                    {"earnedStars", 0},
                                                    {"status", "default"}};
        });
        Do("player.missions.claimMission", {{"missionUid", "empireFrontier5"}});
        const JsonDocument model = LogIn();
        const auto amount = [&](const char* storage, const char* uid) {
            return model["inventory"]["subStorage"][storage]["storage"]
                .value(uid, JsonDocument::object())
                .value("amount", int64_t{0});
        };
        return std::tuple(amount("troop", "empireRifleman1"), amount("hero", "empireCommander1"),
                          amount("specialAttack", "empireStrafer1"),
                          model["missions"]["empireFrontier5"]["status"].get<std::string>());
    };
    build("mobilizer", "empireHeroMobilizer1", -20);
    EXPECT_EQ(claim(), std::tuple(0, 0, 0, std::string("completed")))
        << "without a fleet command the starship has no room";
    build("fleet", "empireFleetCommand1", 20);
    EXPECT_EQ(claim(), std::tuple(2, 1, 1, std::string("claimed")));
}

}  // namespace
}  // namespace kelvos::server
