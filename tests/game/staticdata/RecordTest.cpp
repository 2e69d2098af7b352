/*
 * Loads small sheets written as CSV text and checks the records made from them, often with one
 * malformed cell beside good ones. Load and LoadTroops add the columns and rows a sheet refers to,
 * and Get then fetches a record by its uid. Logged lines belong to the expected result: log.Take
 * removes the lines with a given text and returns their number, and the fixture's TearDown fails a
 * test that leaves one behind. The tests for weighted lists, news feed messages and colours need
 * no sheet.
 */
#include "game/battle/CountMap.h"
#include "game/core/Service.h"
#include "game/player/values/TrapEventData.h"
#include "game/staticdata/FXUtils.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/StaticDataFixture.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/ValueObjectController.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/buildings/TurretTypeVO.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/records/events/SquadRecords.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/missions/ObjectiveRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/store/ShardRecords.h"
#include "game/staticdata/records/units/BuffTypeVO.h"
#include "game/staticdata/records/units/ProjectileTypeVO.h"
#include "game/staticdata/records/units/SkinTypeVO.h"
#include "game/staticdata/records/units/SkinnedShooterFacade.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

class Records : public StaticDataFixture {
protected:
    // Loads one sheet beside a projectile "shot".
    static void Load(const std::string& sheet, const std::string& csv, CsvSheets others = {}) {
        others.emplace_back("ProjectileData", "uid\nshot");
        others.emplace_back(sheet, csv);
        LoadStaticData({others});
    }

    // A header such as projectileType=shot gives the column a value for rows that have no cell for
    // it. The row "odd,99" under "armorType" thus gets the projectile shot, the gun sequence 1 and
    // the rotation speed 1. These columns come last because a row fills its cells from the left.
    static void LoadTroops(const std::string& columns, const std::string& lines, const CsvSheets& others = {}) {
        Load("TroopData", Concat("uid,", columns, ",projectileType=shot,gunSequence=1,newRotationSpeed=1\n", lines),
             others);
    }
};

TEST_F(Records, TheSampleGameLoadsWithoutAComplaint) {
    LoadSampleData();
    const BuildingUpgradeCatalog* buildings = New<BuildingUpgradeCatalog>();
    EXPECT_EQ(buildings->GetMaxNonPrestigeLevel("rovuzHQ"), 5);
    EXPECT_TRUE(buildings->IsHQLevelPrestige(6, FactionType::Empire));
    EXPECT_EQ(Get<TroopTypeVO>("empireRifleman2")->ProjectileType()->Uid(), "empireBolt");
    EXPECT_EQ(FXUtils::GetEffectAssetTypes().size(), 12u);
}

TEST_F(Records, ATroopWorksOutWhatItsCellsLeaveOpen) {
    LoadTroops(
        "type,size,assetName,damage,targetPreferenceStrength,wall,turret,heroBruiserVechicle,deathAnimation,"
        "targetInRangeModifier,unitID",
        "hero1,hero,3,model,40,120,5,-5,7,\"a:2,bad,b:x,c:3\",0,hero",
        {{"UISupplemental", "uid,unitID,abilityTitle1\nnote,hero,title"}});
    const TroopTypeVO* hero = Get<TroopTypeVO>("hero1");
    EXPECT_EQ(hero->Size(), 1);
    EXPECT_EQ(log.Take("hero1 must have size 1.  Please fix CMS."), 1);
    EXPECT_EQ(hero->IconAssetName(), "model");
    EXPECT_EQ(hero->DeathProjectileDamage(), 40);
    // 100 minus the preference strength, here 100 - 120. The result is not held at zero.
    EXPECT_EQ(hero->NearnessPercentile(), -20);
    EXPECT_EQ(hero->Preference()[ToInt(ArmorType::HeroBruiserVehicle)], 7);
    // Only preferences above zero count: the 5 and the 7, but not the -5 for turrets.
    EXPECT_EQ(hero->TargetPreferenceCount(), 2);
    EXPECT_EQ(hero->TargetInRangeModifier(), 1u);
    // The item "bad" has no colon and "b:x" has no number. Both are dropped without a logged line,
    // and the others keep their order.
    EXPECT_EQ(hero->DeathAnimations(), (std::vector<TroopTypeVO::DeathAnimation>{{"a", 2}, {"c", 3}}));
    EXPECT_EQ(hero->TroopRole(), TroopRole::Generic);
    // The description is found through unitID and not through uid: the row "note" matches because
    // both rows have the unitID "hero".
    EXPECT_EQ(hero->UniqueAbilityDescVO()->AbilityTitle1(), "title");
}

TEST_F(Records, AnArmorTypeIsAlwaysAValidIndex) {
    LoadTroops("armorType", "odd,99");
    // Lists such as Preference and DamageMultipliers are indexed with ToInt of an armor type, so
    // an unknown number like 99 must not be stored as it stands. The row itself is kept.
    EXPECT_EQ(Get<TroopTypeVO>("odd")->ArmorType(), ArmorType::Invalid);
    EXPECT_EQ(log.Take("Unknown armor type 99 in odd"), 1);
}

TEST_F(Records, ADanglingProjectileEndsTheLoad) {
    EXPECT_THROW(Load("SpecialAttackData", "uid,projectileType\nship,nothing"), KeyNotFoundError);
}

TEST_F(Records, ABeamIsMeasuredAndCheckedAgainstItsShooter) {
    Load("TurretData", "uid,maxAttackRange,projectileType=beam,gunSequence:commas=2 1 2\nshort,5\nlong,6",
         {{"ProjectileData",
           "uid,widthSegments,lengthSegments:commas,projectileLength\nbeam,100,0 0 3 -2 5 0,9\nplain,100,,4"}});
    const ProjectileTypeVO* beam = Get<ProjectileTypeVO>("beam");
    EXPECT_EQ(beam->BeamLengthSegments(), (IntList{0, 0, 3, 0, 5, 0}));
    // The last segment above zero is the 5 at index 4, which makes the damage length 5. The zero
    // behind it adds nothing, and the -2 has become a zero that keeps its place.
    EXPECT_EQ(beam->BeamDamageLength(), 5);
    EXPECT_EQ(beam->BeamInitialZeroes(), 2);
    EXPECT_EQ(beam->BeamLifeLength(), 24);
    // The cell asks for 9, but the list has six segments, so the length is cut to 6 and reported.
    EXPECT_EQ(beam->BeamBulletLength(), 6);
    // Neither armor type has a column here, yet the fallback differs: 0 for a wall and -1 for a
    // worker.
    EXPECT_EQ(beam->DamageMultipliers()[ToInt(ArmorType::Wall)], 0);
    EXPECT_EQ(beam->DamageMultipliers()[ToInt(ArmorType::Worker)], -1);
    EXPECT_FALSE(Get<ProjectileTypeVO>("plain")->IsBeam());
    EXPECT_EQ(Get<TurretTypeVO>("short")->Sequences(), (GunCounts{{2, 2}, {1, 1}}));
    EXPECT_EQ(log.Take("Beam projectileLength too large (9) for beam"), 1);
    // The range is held against the damage length of 5: "short" reaches exactly 5 and passes,
    // "long" reaches 6 and is reported.
    EXPECT_EQ(log.Take("Turret long can target something it can't damage"), 1);
}

TEST_F(Records, ABuffSparesTheArmorTypesThatHaveItsNeutralValue) {
    Load("BuffData",
         "uid,modifier,applyValueAs,value,wall,duration,stack,msPerProc,target,tags\n"
         "weak,damage,absolute_percent,50,100,-5,-2,0,\"allies,enemies\",\"a, b\"");
    const BuffTypeVO* buff = Get<BuffTypeVO>("weak");
    // For an absolute percentage, 100 is the value that changes nothing. The wall column says 100,
    // so walls are left out, while workers have no column of their own and are affected.
    EXPECT_FALSE(buff->WillAffect(ArmorType::Wall));
    EXPECT_TRUE(buff->WillAffect(ArmorType::Worker));
    // Values out of range are replaced without a warning: the duration -5 becomes -1, the stack
    // limit -2 becomes 0 and the interval 0 becomes -1.
    EXPECT_EQ(buff->Duration(), -1);
    EXPECT_EQ(buff->MaxStacks(), 0u);
    EXPECT_EQ(buff->MillisecondsPerProc(), -1);
    EXPECT_TRUE(buff->ApplyToAllies() && buff->ApplyToEnemies() && !buff->ApplyToSelf());
    // Tags are split at the comma and not trimmed, so the second one keeps its leading space.
    EXPECT_TRUE(buff->Tags().contains(" b"));
}

TEST_F(Records, ASkinFacadeKeepsTheUnitsWeaponWhereTheOverrideHasNone) {
    LoadTroops("viewRange,wall,turret,crushesWalls,ignoresWalls,role,targetPreferenceStrength",
               "unit,9,5,6,1,1,healer,30", {{"SkinOverrideData", "uid,wall\nskin,0"}});
    const ITroopShooterVO* facade =
        New<SkinnedTroopShooterFacade>(Get<TroopTypeVO>("unit"), Get<SkinOverrideTypeVO>("skin"));
    EXPECT_EQ(facade->ProjectileType(), Get<ProjectileTypeVO>("shot"));
    EXPECT_EQ(facade->GunSequence(), IntList{1});
    EXPECT_EQ(facade->Sequences().size(), 1u);
    // The override's 0 is a value and not a gap, so it wins over the unit's 5. Turret has no
    // column in the override and stays at the unit's 6.
    EXPECT_EQ(facade->Preference()[ToInt(ArmorType::Wall)], 0);
    EXPECT_EQ(facade->Preference()[ToInt(ArmorType::Turret)], 6);
    EXPECT_EQ(facade->NearnessPercentile(), 70);
    // View range, role and ignoring walls do not come from the unit, whose cells say 9, healer and
    // 1. Crushing walls does.
    EXPECT_EQ(facade->ViewRange(), 0u);
    EXPECT_EQ(facade->TroopRole(), TroopRole::Generic);
    EXPECT_TRUE(facade->CrushesWalls());
    EXPECT_FALSE(facade->IgnoresWalls());
}

TEST_F(Records, WeightedListsKeepWhatCanBeMadeOut) {
    struct Case {
        const char* text;
        SoundList pairs;
        const char* warning;
    };
    // A number in brackets counts how often a mistake occurs in the text. In the last case
    // 99999999999 does not fit 32 bits and the lone minus has no digits, which makes two, but "c"
    // still comes through.
    const Case CASES[] = {
        {R"("a":50, "b":-1)", {{"a", 50}, {"b", -1}}, nullptr},
        {"a:1", {{"a", 1}}, "; Missing initial quote (1); Missing final quote (1)"},
        {R"("a":1"b":2)", {{"a", 1}, {"b", 2}}, "; Missing comma (1)"},
        {R"("a":)", {}, "; String-int mismatch (1)"},
        {R"("a":99999999999,"b":-,"c":3)", {{"c", 3}}, "; Invalid integer (2)"},
    };
    ValueObjectController* parser = New<ValueObjectController>();
    for (const Case& example : CASES) {
        EXPECT_EQ(parser->GetStrIntPairs("first", example.text), example.pairs) << example.text;
        // The same text under a second name gives the same pairs but no second warning: one line
        // is expected for both calls together.
        EXPECT_EQ(parser->GetStrIntPairs("second", example.text), example.pairs);
        EXPECT_EQ(log.Take(example.warning ? example.warning : ""), example.warning ? 1 : 0) << example.text;
    }
    EXPECT_EQ(parser->GetGunSequences("gun", "2,x").GunSequence, IntList{1});
    EXPECT_EQ(log.Take("Illegal gunSequence value in gun '2,x'"), 1);
}

TEST_F(Records, ACountMapKeepsTheFirstPlaceAndTheLastCount) {
    Load("BattleData", "uid,troopData:weights\nfight,a:1 b:2 a:3");
    EXPECT_EQ(Get<BattleTypeVO>("fight")->TroopData, (CountMap{{"a", 3}, {"b", 2}}));
    EXPECT_FALSE(Get<BattleTypeVO>("fight")->HeroData);
}

TEST_F(Records, MissionsSurviveBadPointsAndCountTowardsTheirCampaign) {
    Load("CampaignMissionData",
         "uid,campaignPoints,unlockOrder,totalLoot:weights,campaignUid=war\n"
         "split,\"30|20,30,50\",1,credits:100\nlong,\"30|50,25,25,10\",2\nword,many|50",
         {{"CampaignData", "uid\nwar\nidle"}});
    // The shares are added up: 20, 20 + 30 and 20 + 30 + 50 percent, with 0 in front for no star.
    // The index is thus the number of stars.
    EXPECT_EQ(Get<CampaignMissionVO>("split")->StarsToPortion(), (std::vector{0.0f, 0.2f, 0.5f, 1.0f}));
    // Currencies that the cell does not name stay at -1, so a loot of 0 can be told from none
    // given.
    EXPECT_EQ(Get<CampaignMissionVO>("split")->TotalLoot(), (IntList{-1, 100, -1, -1, -1, -1}));
    EXPECT_TRUE(Get<CampaignMissionVO>("split")->Conditions().empty());
    // The fourth share is dropped, which leaves 50 + 25 + 25 = 100, so the sum brings no second
    // warning.
    EXPECT_EQ(Get<CampaignMissionVO>("long")->StarsToPortion().size(), 4u);
    EXPECT_EQ(log.Take("mission long have too many portions"), 1);
    EXPECT_EQ(Get<CampaignMissionVO>("word")->CampaignPoints(), 0);
    EXPECT_TRUE(Get<CampaignMissionVO>("word")->StarsToPortion().empty());
    EXPECT_EQ(log.Take("mission word are not numbers"), 1);
    // Three stars for each of the three missions. The row "word" counts as well, although its
    // points could not be read.
    EXPECT_EQ(Get<CampaignVO>("war")->TotalMasteryStars(), 9);
    EXPECT_FALSE(Get<CampaignVO>("war")->IsMiniCampaign());
    EXPECT_TRUE(Get<CampaignVO>("idle")->IsMiniCampaign());
}

// Every split of whole percentages that makes 100 pays the whole points at three stars, without a warning.
TEST_F(Records, EverySplitThatMakesAHundredEndsAtTheWhole) {
    std::string sheet = "uid,campaignPoints,unlockOrder,campaignUid=war\n";
    int32_t rows = 0;
    for (int32_t first = 0; first <= 100; ++first) {
        for (int32_t second = 0; first + second <= 100; ++second) {
            sheet += Concat("m", rows, ",\"100|", first, ",", second, ",", 100 - first - second, "\",", rows + 1, "\n");
            ++rows;
        }
    }
    Load("CampaignMissionData", sheet, {{"CampaignData", "uid\nwar"}});
    int32_t unpaid = 0;
    for (int32_t row = 0; row < rows; ++row) {
        const std::vector<float>& portions = Get<CampaignMissionVO>(Concat("m", row))->StarsToPortion();
        // The comparison is exact, so a sum of rounded float shares that ends a hair beside 1
        // would be counted here.
        if (portions.size() != 4u || portions[3] != 1.0f) {
            ++unpaid;
        }
    }
    // A first share of f leaves 101 - f choices for the second, and 101 + 100 + ... + 1 = 5151.
    EXPECT_EQ(rows, 5151);
    EXPECT_EQ(unpaid, 0);
    EXPECT_EQ(log.Take("does not add up to 100"), 0);
    EXPECT_EQ(Get<CampaignMissionVO>("m0")->StarsToPortion(), (std::vector{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(Records, ATrapSkipsItsMalformedItems) {
    Load("TrapData",
         "uid,eventType,eventData,triggerConditions,addOns\n"
         "bare,turret,\"gun,Contents\"\nodd,,ship,radius & glow(1) & radius(3),nocolon a:b");
    EXPECT_EQ(Get<TrapTypeVO>("bare")->TurretTED()->TurretUid, "gun");
    EXPECT_TRUE(Get<TrapTypeVO>("bare")->ParsedTrapConditions().empty());
    // The row "odd" has an empty eventType, and its data is then read as the name of a special
    // attack.
    EXPECT_EQ(Get<TrapTypeVO>("odd")->ShipTED()->SpecialAttackName, "ship");
    EXPECT_EQ(Get<TrapTypeVO>("odd")->ParsedTrapConditions().size(), 1u);
    EXPECT_EQ(Get<TrapTypeVO>("odd")->AddOns().size(), 1u);
    // One line for each dropped item: two of the three conditions and one of the two add-ons.
    EXPECT_EQ(log.Take(""), 3);
}

TEST_F(Records, MalformedDatesAreReportedAndReadAsEmptyCells) {
    CsvSheets sheets;
    for (const char* sheet :
         {"CommandCenterEntries", "DevNotes", "Transmissions", "WarSchedule", "LimitedEditionItemData",
          "LimitedTimeRewards", "ObjSeries", "ShardShopSeries", "SpecialPromo"}) {
        sheets.emplace_back(
            sheet, "uid,startDate,endDate\nbad,2020-01-01,soon\ngood,\"01:00,02-01-1970\",\"00:00,03-01-1970\"");
    }
    for (const char* sheet : {"EpisodeData", "EpisodeWidgetData", "EpisodePointSchedule"}) {
        sheets.emplace_back(sheet, "uid,startDate,duration\nbad,2020-01-01,a week\ngood,\"00:00,01-01-2020\",P1M1D");
    }
    LoadStaticData({sheets});
    EXPECT_EQ(log.Take("bad"), 2 * CountOf(sheets));

    // A malformed date reads like an empty cell, and for these records that means no limit: the
    // window runs from 0 to the largest signed 32-bit number of seconds.
    const auto expectOpenWindow = [](const auto* record) {
        EXPECT_EQ(record->StartTime(), 0);
        EXPECT_EQ(record->EndTime(), 2147483647);
    };
    expectOpenWindow(Get<CommandCenterVO>("bad"));
    expectOpenWindow(Get<DevNoteEntryVO>("bad"));
    expectOpenWindow(Get<LimitedTimeRewardVO>("bad"));
    expectOpenWindow(Get<ObjectiveSeriesVO>("bad"));
    // The day comes before the month: 02-01-1970 is the second of January, so 01:00 lies one day
    // and one hour after the epoch.
    EXPECT_EQ(Get<WarScheduleVO>("good")->StartTime(), 86400 + 3600);
    EXPECT_EQ(Get<ShardShopSeriesVO>("bad")->EndDate(), DateTime::MinValue());
    EXPECT_EQ(Get<EpisodeDataVO>("bad")->EndTime(), DateTime::MinValue());
    // A month in a duration counts as 30 days: P1M1D is 31 days, which leads from 1 January to 1
    // February. A calendar month would end on 2 February.
    EXPECT_EQ(Get<EpisodeDataVO>("good")->EndTime(), DateTime(2020, 2, 1));
    EXPECT_EQ(Get<EpisodePointScheduleVO>("bad")->EndTimeEpochSecs(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Service::StaticDataController->GetAll<TargetedBundleVO>(), std::vector{Get<TargetedBundleVO>("good")});
}

TEST_F(Records, OtherMalformedCellsFallBack) {
    LoadStaticData({{{"Crate", "uid,expirationTime\npast,-5\nsoon,90"},
                     {"EpisodePointScale", "uid,pvp:list\nscale,1 x 3"},
                     {"PlanetData", "uid,perkBuildingHighlightColor:commas\ndim,0 0 0"},
                     {"ShardShopPool", "uid\nfree\nspare"},
                     {"ShardShopSeries", "uid,pool_0,pool_2\nseason,free,spare"}}});
    // The cell is in minutes, so 90 becomes 90 * 60 = 5400 seconds. A negative time becomes 0.
    EXPECT_EQ(Get<CrateVO>("past")->ExpirationTimeSec(), 0u);
    EXPECT_EQ(Get<CrateVO>("soon")->ExpirationTimeSec(), 5400u);
    EXPECT_EQ(Get<EpisodePointScaleVO>("scale")->PvP(), (IntList{1, 0, 3}));
    EXPECT_EQ(log.Take("Malformed pvp points 'x' in scale"), 1);
    EXPECT_EQ(Get<PlanetVO>("dim")->PlanetPerkShaderColor(), Color::White());
    EXPECT_EQ(log.Take("needs four numbers"), 1);

    // The sheet has pool_0 and pool_2 but no pool_1. The gap closes up, so "spare" is found at
    // index 1.
    ShardShopPoolVO* pool = Get<ShardShopSeriesVO>("season")->GetPool(1);
    EXPECT_EQ(pool->Uid(), "spare");
    EXPECT_EQ(pool->GetTotalQuantity(), 0);
    EXPECT_EQ(pool->GetCost(0), nullptr);
    EXPECT_EQ(log.Take("Cannot determine cost index 0"), 1);
    EXPECT_EQ(log.Take("Date Not Specified"), 2);
}

TEST_F(Records, AServerTransmissionIsNamedAfterItsContent) {
    const TransmissionVO* war = TransmissionVO::CreateFromServerObject(
        Json::Parse(R"({"eventType":"WarStart","uid":"w1","empireName":"A%20B","empireScore":3,"rovuzScore":"4"})"));
    // The uid joins the event type, the uid, the squad name and both scores. The name goes in as
    // it was sent, with %20, and is decoded only for EmpireSquadName. A score may arrive as the
    // number 3 or the text "4".
    EXPECT_EQ(war->Uid(), "WarStartw1A%20B34");
    EXPECT_EQ(war->EmpireSquadName(), "A B");
    EXPECT_EQ(war->Btn1Action(), "gotowarboard");
    EXPECT_EQ(war->Priority(), TransmissionVO::SQUAD_WAR_PRIORITY);

    for (const char* malformed : {"[1]", R"({"prestige":"yes"})", R"({"uid":[1]})", R"({"guildLevel":"high"})"}) {
        EXPECT_EQ(TransmissionVO::CreateFromServerObject(Json::Parse(malformed)), nullptr) << malformed;
        EXPECT_EQ(log.Take("Skipping a malformed news feed message"), 1);
    }
}

TEST_F(Records, AnUpgradeCatalogAnswersByPosition) {
    // A pattern row stands for several: tall{1..5} makes five rows with {n} as the level. Values
    // between semicolons go to the rows in turn and the last one repeats, so no;no;yes makes
    // levels 3 to 5 prestige.
    LoadTroops("unitID,lvl,prestige:flag,playerFacing:flag",
               "tall{1..5},tall,{n},no;no;yes,yes;yes;yes;yes;no\ngap{1..3},gap,1;2;4,no,yes");
    const auto* catalog = New<GenericUpgradeCatalog<TroopTypeVO>>();
    // Level 5 is not player facing, so the highest level is 4 here, while rewards may go up to 5.
    EXPECT_EQ(catalog->GetMaxLevel("tall")->Lvl(), 4);
    EXPECT_EQ(catalog->GetMaxRewardableLevel("tall")->Lvl(), 5);
    // The highest prestige level that is also player facing, and not the first one, which is 3.
    EXPECT_EQ(catalog->GetPrestigeLevel("tall"), 4);
    EXPECT_EQ(catalog->GetMaxNonPrestigeLevel("tall"), 2);
    EXPECT_EQ(catalog->GetNextLevel(Get<TroopTypeVO>("tall5")), nullptr);
    // The argument is a position: the third row of "gap" has level 4. The missing level 3 is
    // reported, but the group stays usable.
    EXPECT_EQ(catalog->GetByLevel("gap", 3)->Lvl(), 4);
    EXPECT_EQ(log.Take("In Group gap expected gap3 (4) to be one level higher than gap2 (2)"), 1);
    EXPECT_THROW(catalog->GetMinLevel("unknown"), KeyNotFoundError);
}

TEST_F(Records, AColourIsSixHexDigitsOrGrey) {
    EXPECT_EQ(FXUtils::ConvertHexStringToColorObject("ff0000"), Color::Red());
    for (const char* malformed : {"", "#ff0000", "ff00zz", "#f0000"}) {
        EXPECT_EQ(FXUtils::ConvertHexStringToColorObject(malformed), Color::Gray()) << malformed;
        EXPECT_EQ(log.Take("FXUtils: Invalid hex color"), 1);
    }
}

}  // namespace
}  // namespace kelvos
