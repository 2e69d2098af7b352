/*
 * Decides from typed conditions whether an item is meant for this player and device. A condition's
 * type is looked up in a table of rules, and the rule found then reads the condition's value,
 * either as a single word or number or as a list split at '|'. The facts that it is compared with
 * come from the game's services at the time of the call, so the answer may change as the player's
 * squad, wars or language do.
 */
#include "game/events/AudienceConditionUtils.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/platform/EnvironmentController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/values/ValueHolders.h"
#include "game/server/ServerAPI.h"
#include "game/squads/SquadController.h"
#include "game/squads/SquadStateManager.h"
#include "game/squads/records/Squad.h"
#include "game/squadwar/SquadWarManager.h"
#include "game/staticdata/text/Lang.h"

namespace kelvos {

namespace {

enum class Rule {
    PlayerInSquadWar,
    SquadWarParticipation,
    SquadMembers,
    HasCountry,
    LacksCountry,
    HasLanguage,
    LacksLanguage,
    ThirdParty,
    Platform,
};

// Two types share the SquadMembers rule, so MemberCountFits looks at the type again to know which
// count is meant. The map is built at the first call and then kept.
const std::unordered_map<std::string, Rule>& Rules() {
    static const std::unordered_map<std::string, Rule> rules = {{"playerInSquadWar", Rule::PlayerInSquadWar},
                                                                {"squadWarParticipation", Rule::SquadWarParticipation},
                                                                {"squadActiveMembers", Rule::SquadMembers},
                                                                {"squadMembers", Rule::SquadMembers},
                                                                {"hasCountry", Rule::HasCountry},
                                                                {"lacksCountry", Rule::LacksCountry},
                                                                {"hasLanguage", Rule::HasLanguage},
                                                                {"lacksLanguage", Rule::LacksLanguage},
                                                                {"thirdParty", Rule::ThirdParty},
                                                                {"platform", Rule::Platform}};
    return rules;
}

// Compares whole codes, with case: "a|b" lists "a" and "b", but neither "A" nor "ab".
bool Lists(const std::string& value, const std::string& code) {
    const std::vector<std::string> codes = Text::Split(value, '|');
    return std::ranges::find(codes, code) != codes.end();
}

const Squad* CurrentSquad() {
    const SquadController* squads = Service::SquadController;
    return squads ? squads->StateManager->GetCurrentSquad() : nullptr;
}

bool InSquadWar(const std::string& value, const Squad* squad, const std::string& playerId) {
    // A value other than "true", in whatever case, asks for a member who is not in a war or
    // matchmaking. The value is weighed only once the player is found in his squad; without a
    // squad or an entry in its list the condition fails either way.
    const bool wanted = Text::ToLower(value) == "true";
    if (!squad) {
        return false;
    }
    const auto member = std::ranges::find(squad->MemberList, playerId,
                                          [](const Ref<SquadMember>& candidate) { return candidate->MemberID; });
    if (member == squad->MemberList.end()) {
        return false;
    }
    return wanted == SquadWarManager::IsSquadMemberInWarOrMatchmaking(*member);
}

bool LongEnoughSinceTheLastWar(const std::string& value) {
    // A value that is no number keeps the item from everybody.
    const std::optional<uint32_t> hours = ParseUInt(value);
    if (!hours) {
        return false;
    }
    // Both times become signed before the subtraction, so a last war that lies ahead of the
    // server's time gives a negative span, which fails, instead of wrapping round to a huge one. A
    // value of "24" asks for at least 86400 seconds.
    const int64_t since = static_cast<int64_t>(Service::ServerAPI->ServerTime()) -
                          static_cast<int64_t>(Service::CurrentPlayer->LastWarParticipationTime);
    return since >= static_cast<int64_t>(*hours * 3600u);
}

bool MemberCountFits(const AudienceCondition& ac, const Squad* squad) {
    // The value is "minimum|maximum" with both ends included: "5|10" takes 5 and 10 but not 11.
    // Another number of parts is logged and fails, and a part that is no number fails without a
    // log.
    const std::vector<std::string> bounds = Text::Split(ac.ConditionValue, '|');
    if (bounds.size() != 2) {
        Service::Logger->Error("Data error for SQUAD_MEMBER_CONDITION");
        return false;
    }
    const std::optional<int32_t> minimum = ParseInt(bounds[0]);
    const std::optional<int32_t> maximum = ParseInt(bounds[1]);
    if (!minimum || !maximum) {
        return false;
    }
    // A player without a squad fits only a maximum of 0, and the minimum is not looked at: "0|0"
    // holds for him, "0|50" does not.
    if (!squad) {
        return *maximum == 0;
    }
    const int32_t count = ac.ConditionType == "squadMembers" ? squad->MemberCount : squad->ActiveMemberCount;
    return *minimum <= count && count <= *maximum;
}

}  // namespace

bool AudienceConditionUtils::IsValidForClient(const std::vector<AudienceCondition>& audienceConditions) {
    return std::ranges::all_of(audienceConditions, EvaluateAudienceCondition);
}

bool AudienceConditionUtils::EvaluateAudienceCondition(const AudienceCondition& ac) {
    const Squad* squad = CurrentSquad();
    const std::string playerId = Service::CurrentPlayer ? Service::CurrentPlayer->PlayerId : std::string();
    const auto rule = Rules().find(ac.ConditionType);
    // A kind of condition that this client does not know holds.
    if (rule == Rules().end()) {
        return true;
    }
    const std::string& value = ac.ConditionValue;
    const EnvironmentController* environment = Service::EnvironmentController;
    // A missing service gives an empty code, which is then looked up in the list like any other.
    const std::string country = environment ? environment->GetDeviceCountryCode() : std::string();
    const std::string locale = Service::Lang ? Service::Lang->Locale() : std::string();
    switch (rule->second) {
        case Rule::PlayerInSquadWar:
            return InSquadWar(value, squad, playerId);
        case Rule::SquadWarParticipation:
            return LongEnoughSinceTheLastWar(value);
        case Rule::SquadMembers:
            return MemberCountFits(ac, squad);
        case Rule::HasCountry:
            return Lists(value, country);
        case Rule::LacksCountry:
            return !Lists(value, country);
        case Rule::HasLanguage:
            return Lists(value, locale);
        case Rule::LacksLanguage:
            return !Lists(value, locale);
        // Fails whatever its value, so one such condition makes IsValidForClient refuse the whole
        // list.
        case Rule::ThirdParty:
            return false;
        case Rule::Platform:
            return Lists(value, CLIENT_PLATFORM_CODE);
    }
    return true;
}

// Leaves conditions of other types untested, so a list that passes here may still fail
// IsValidForClient.
bool AudienceConditionUtils::IsPlatformValid(const std::vector<AudienceCondition>& audienceConditions) {
    const auto platform =
        std::ranges::find(audienceConditions, std::string("platform"), &AudienceCondition::ConditionType);
    return platform == audienceConditions.end() || EvaluateAudienceCondition(*platform);
}

}  // namespace kelvos
