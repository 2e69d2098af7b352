#pragma once

// The answer of a rule: yes, or why not, with the uid of what is required or of what stands in the way. The game
// turns it into its own words and the local server into a refusal.
namespace kelvos::Rules {

KELVOS_ENUM(Why, Ok, UnknownContent, NotUnlocked, RequirementMissing, NoSuchBuilding, OtherSide, NotInStore,
            NotFirstLevel, AllowanceReached, TopLevel, NoSwap, OffTheBoard, Overlapping, UnknownPlanet, NotOwned,
            NotNextLevel, ShardsMissing, WrongPlanet, NoRoom, NotOffered, NoFreeWorker, WrongLength, NotShown, Censored,
            SideChosen, UnderConstruction, Scenery, AlreadyThere, StarsMissing, CrystalsMissing, NoUnits, RankTooLow,
            RoundNotBegun, RoundInGrace, NotComplete);

struct Verdict {
    Why why = Why::Ok;
    // The uid that is required, or that the refusal is about; empty where there is none.
    std::string uid;

    bool Ok() const { return why == Why::Ok; }
    explicit operator bool() const { return Ok(); }
    // "NotUnlocked: bld_2", for a log line or a refusal.
    std::string Describe() const;
};

inline Verdict Yes() {
    return {};
}

inline Verdict No(Why why, std::string uid = {}) {
    return {why, std::move(uid)};
}

}  // namespace kelvos::Rules
