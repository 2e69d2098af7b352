#include "game/economy/GameRules.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/economy/shared/WorkerRules.h"
#include "game/server/commands/BuildingCommands.h"
#include "game/server/commands/DeployableCommands.h"
#include "play/rules_play/ParityTable.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

// Long after any test's clock.
constexpr int64_t FAR_AHEAD = 2'000'000'000;

// The starter base's two workers at work, or one of them: upgrades of its generators.
std::function<void(Model&)> AtTheThirdHeadquartersWithJobs(int jobs) {
    return [=](Model& model) {
        SetUid(model, "bld_1", "empireHQ3");
        const std::vector<std::pair<std::string, std::string>> upgrades = {{"bld_3", "empireCreditGenerator2"},
                                                                           {"bld_4", "empireMaterialsGenerator2"}};
        for (int job = 0; job < jobs; ++job) {
            model["contracts"].push_back({{"buildingId", upgrades[static_cast<size_t>(job)].first},
                                          {"contractType", "Upgrade"},
                                          {"uid", upgrades[static_cast<size_t>(job)].second},
                                          {"endTime", FAR_AHEAD}});
        }
    };
}

// As the upgrade screen asks before it starts the job.
Rules::Verdict UpgradingTheStorage() {
    const Rules::Content& content = GameRules::Content();
    const Rules::Holdings holdings = GameRules::Holdings();
    if (Rules::Verdict verdict = Rules::CanUpgrade(content, holdings, "bld_5"); !verdict) {
        return verdict;
    }
    return Rules::HasFreeWorker(holdings, false);
}

ICommand* UpgradeTheStorage() {
    return New<BuildingUpgradeCommand>(New<BuildingContractRequest>(std::string("bld_5"), false));
}

constexpr const char* PLATFORM = "platform";
constexpr const char* SENTINEL = "empireSentinel1";

// A champion's platform whose champion has fallen, with workers at work beside it.
std::function<void(Model&)> AFallenChampionWithJobs(int jobs) {
    return [=](Model& model) {
        AtTheThirdHeadquartersWithJobs(jobs)(model);
        model["map"]["buildings"].push_back(
            {{"key", PLATFORM}, {"uid", "empireChampionPlatform1"}, {"x", 8}, {"z", 12}});
        model["inventory"]["subStorage"]["champion"]["storage"][SENTINEL] = {{"amount", 0}, {"capacity", 0}};
    };
}

Rules::Verdict RepairingTheChampion() {
    const Rules::Content& content = GameRules::Content();
    return Rules::CanRepairChampion(GameRules::Holdings(), *content.Unit(SENTINEL),
                                    *content.Building("empireChampionPlatform1"));
}

ICommand* RepairTheChampion() {
    return New<DeployableStartContractCommand>(New<DeployableContractRequest>(std::string(PLATFORM), SENTINEL, 1));
}

const bool WORKER_ROWS = AddParityRows({
    // A job that takes a worker, with one free or none.
    {"AnUpgradeWithAWorkerFree", ServerAction::PLAYER_BUILDING_UPGRADE, AtTheThirdHeadquartersWithJobs(1),
     UpgradingTheStorage, UpgradeTheStorage},
    {"AnUpgradeWithBothWorkersAtWork", ServerAction::PLAYER_BUILDING_UPGRADE, AtTheThirdHeadquartersWithJobs(2),
     UpgradingTheStorage, UpgradeTheStorage, false},
    // The champion's repair at his platform, which takes a worker too.
    {"TheChampionsRepairWithAWorkerFree", ServerAction::PLAYER_DEPLOYABLE_TRAIN, AFallenChampionWithJobs(1),
     RepairingTheChampion, RepairTheChampion},
    {"TheChampionsRepairWithBothWorkersAtWork", ServerAction::PLAYER_DEPLOYABLE_TRAIN, AFallenChampionWithJobs(2),
     RepairingTheChampion, RepairTheChampion, false},
});

}  // namespace

}  // namespace kelvos
