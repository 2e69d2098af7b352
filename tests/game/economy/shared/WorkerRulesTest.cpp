#include "game/economy/shared/WorkerRules.h"

namespace kelvos::Rules {
namespace {

BuildingLevel Platform(std::string uid, std::string champion) {
    return {.uid = std::move(uid),
            .group = "platform",
            .level = 1,
            .type = BuildingType::ChampionPlatform,
            .champion = std::move(champion)};
}

UnitLevel Champion(std::string uid, bool prestige) {
    return {.uid = std::move(uid),
            .group = "sentinel",
            .level = 1,
            .isPrestige = prestige,
            .type = TroopType::Champion,
            .size = 1};
}

// Research, training and a capture keep no worker busy; a prestige construction or upgrade keeps a prestige one, and
// every other job, a champion's repair and a clearing among them, one of the others.
TEST(WorkerRules, EachJobKeepsTheWorkerOfItsKindBusy) {
    Holdings holdings;
    holdings.jobs = {"Build", "Upgrade",       "UpgradePrestige", "BuildPrestige", "Research", "Troop",
                     "Hero",  "SpecialAttack", "Creature",        "Champion",      "Clear"};
    EXPECT_EQ(BusyWorkers(holdings, false), 4);
    EXPECT_EQ(BusyWorkers(holdings, true), 2);
}

TEST(WorkerRules, AJobFindsAWorkerFreeOfItsOwnKind) {
    struct Case {
        int32_t workers;
        int32_t prestigeWorkers;
        bool prestige;
        bool free;
    };
    // Two builders at work and one prestige worker at work.
    for (const Case& each : std::initializer_list<Case>{{2, 1, false, false},
                                                        {3, 1, false, true},
                                                        {3, 1, true, false},
                                                        {2, 2, true, true},
                                                        {0, 0, false, false},
                                                        {5, 0, true, false}}) {
        Holdings holdings;
        holdings.workers = each.workers;
        holdings.prestigeWorkers = each.prestigeWorkers;
        holdings.jobs = {"Upgrade", "Clear", "UpgradePrestige", "Research"};
        SCOPED_TRACE(testing::Message() << each.workers << " workers, " << each.prestigeWorkers << " prestige, "
                                        << (each.prestige ? "a prestige job" : "a job"));
        const Verdict verdict = HasFreeWorker(holdings, each.prestige);
        EXPECT_EQ(verdict.Ok(), each.free);
        EXPECT_EQ(verdict.why, each.free ? Why::Ok : Why::NoFreeWorker);
    }
}

// A platform repairs its own champion only, with a builder free: a prestige champion's too, whose repair keeps a
// builder busy as any champion's does, so that the job that finishes soonest frees one for the next.
TEST(WorkerRules, APlatformRepairsItsOwnChampionWithAWorkerFree) {
    Holdings holdings;
    holdings.workers = 2;
    holdings.prestigeWorkers = 1;
    holdings.jobs = {"Upgrade"};
    const BuildingLevel platform = Platform("platform1", "sentinel1");
    EXPECT_TRUE(CanRepairChampion(holdings, Champion("sentinel1", false), platform));
    EXPECT_EQ(CanRepairChampion(holdings, Champion("guardian1", false), platform).why, Why::NotOffered);
    BuildingLevel barracks = platform;
    barracks.type = BuildingType::Barracks;
    EXPECT_EQ(CanRepairChampion(holdings, Champion("sentinel1", false), barracks).why, Why::NotOffered);

    holdings.jobs = {"Upgrade", "Clear"};
    EXPECT_EQ(CanRepairChampion(holdings, Champion("sentinel1", false), platform).why, Why::NoFreeWorker);
    EXPECT_EQ(CanRepairChampion(holdings, Champion("sentinel1", true), platform).why, Why::NoFreeWorker);
    holdings.jobs = {"Upgrade", "UpgradePrestige"};
    EXPECT_TRUE(CanRepairChampion(holdings, Champion("sentinel1", true), platform));
    // Once it runs, the builders are all at work, and the soonest job's end frees one.
    holdings.jobs = {"Upgrade", "Champion"};
    EXPECT_EQ(HasFreeWorker(holdings, false).why, Why::NoFreeWorker);
    holdings.jobs = {"Champion"};
    EXPECT_TRUE(HasFreeWorker(holdings, false));
}

}  // namespace
}  // namespace kelvos::Rules
