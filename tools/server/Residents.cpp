#include "server/Residents.h"

namespace kelvos::server {

namespace {

constexpr const char* CLOCK_SETTING = "residentClock";
constexpr const char* SEED_SETTING = "residentSeed";
constexpr int64_t MOST_TURNS_AT_ONCE = 120;

// Each area adds its lines here.
const std::vector<ResidentActRule>& ResidentActs() {
    static const std::vector<ResidentActRule> TABLE = {};
    return TABLE;
}

uint64_t SeedOf(World& world) {
    return static_cast<uint64_t>(ParseInt64(world.Setting(SEED_SETTING)).value_or(0));
}

void PlayTurn(World& world, const RuleBook& rules, int64_t turn) {
    const uint64_t seed = SeedOf(world);
    std::seed_seq sequence = {static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32),
                              static_cast<uint32_t>(turn), static_cast<uint32_t>(turn >> 32)};
    std::mt19937_64 random(sequence);
    const int64_t time = turn * RESIDENT_TURN_SECONDS;
    for (const std::string& residentId : world.ResidentIds()) {
        ResidentTurn residentTurn = {world, rules, residentId, time, random};
        for (const ResidentActRule& rule : ResidentActs()) {
            if (residentTurn.Chance(rule.chancePerMille)) {
                rule.act(residentTurn);
            }
        }
    }
}

}  // namespace

void SeedResidents(World& world, uint64_t seed) {
    if (world.Setting(SEED_SETTING).empty()) {
        world.SetSetting(SEED_SETTING, std::to_string(static_cast<int64_t>(seed)));
    }
}

void PlayResidentTurns(World& world, const RuleBook& rules, int64_t now) {
    const int64_t current = now / RESIDENT_TURN_SECONDS;
    const std::optional<int64_t> last = ParseInt64(world.Setting(CLOCK_SETTING));
    if (last && *last >= current) {
        return;
    }
    for (int64_t turn = last ? std::max(*last + 1, current - MOST_TURNS_AT_ONCE + 1) : current; turn <= current;
         ++turn) {
        PlayTurn(world, rules, turn);
    }
    world.SetSetting(CLOCK_SETTING, std::to_string(current));
}

}  // namespace kelvos::server
