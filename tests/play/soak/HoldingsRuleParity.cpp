/*
 * Compares what the game's shared economy rules say of a command with the status that the server
 * answers to it. On a frame the watch first ties newly found commands, by token, to the holdings
 * read in the frame before, and then reads the board anew. When a batch passes through the
 * interceptor, the judge for a command's action reads its arguments against that snapshot, the
 * request is served, and verdict and answer are compared. Watch has to run again after a new start
 * of the game, as the observer is registered with one time engine. Disagreements gather until the
 * walk takes them and fails the test.
 */
#include "play/soak/HoldingsRuleParity.h"

#include "play/soak/HoldingsWalk.h"
#include "support/SoakSettings.h"

#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/core/time/ViewTimeEngine.h"
#include "game/economy/GameRules.h"
#include "game/economy/shared/ArmoryRules.h"
#include "game/economy/shared/BuildingRules.h"
#include "game/economy/shared/OfferRules.h"
#include "game/economy/shared/RelocationRules.h"
#include "game/economy/shared/UnitRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/Batch.h"
#include "game/server/Dispatcher.h"
#include "game/server/ICommand.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerConstants.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/startup/world/WorldTransitioner.h"
#include "game/staticdata/StaticDataController.h"
#include "server/Wire.h"
#include "server/World.h"

namespace kelvos::holdings {
namespace {

using Json = nlohmann::json;

// An argument that is missing or is not a string reads as empty text instead of throwing, so a
// malformed command still reaches its rule and gets a verdict.
std::string TextOf(const Json& args, const char* name) {
    const auto found = args.find(name);
    return found != args.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON integer counts: 7 reads as 7, while 7.0, "7" and a missing axis all read as 0.
int32_t CoordinateOf(const Json& position, const char* axis) {
    const auto found = position.find(axis);
    return found != position.end() && found->is_number_integer() ? found->get<int32_t>() : 0;
}

Rules::Placement PlacementOf(const std::string& key, const Json& position) {
    return {key, CoordinateOf(position, "x"), CoordinateOf(position, "z")};
}

// Null when the holdings have no building under the key, so callers test the result before they
// read the type or level.
const Rules::BuildingLevel* KindOf(const Rules::Holdings& holdings, const std::string& key) {
    const Rules::HeldBuilding* building = Rules::BuildingOf(holdings, key);
    return building ? building->kind : nullptr;
}

// An upgrade of a navigation center opens the planet that its screen offered.
Rules::Verdict Upgrading(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args, int64_t) {
    // The upgrade itself is asked first, and its refusal is returned as it stands. The planet in
    // "tag" is asked about only once the upgrade is allowed, and only for a navigation center.
    const std::string key = TextOf(args, "instanceId");
    if (const Rules::Verdict upgraded = Rules::CanUpgrade(content, holdings, key); !upgraded) {
        return upgraded;
    }
    const Rules::BuildingLevel* kind = KindOf(holdings, key);
    return kind && kind->type == BuildingType::NavigationCenter ? Rules::CanChoosePlanet(content, TextOf(args, "tag"))
                                                                : Rules::Yes();
}

// A building that a reward granted is placed where the board takes it, and its store's card is not asked.
Rules::Verdict Constructing(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args, int64_t) {
    const std::string uid = TextOf(args, "buildingUid");
    // The uid names a level in the content tables, not a building that the player holds, so it is
    // looked up in the content rather than in the holdings.
    const Rules::BuildingLevel* level = content.Building(uid);
    if (!level) {
        return Rules::No(Rules::Why::UnknownContent, uid);
    }
    // The tag has two uses: it marks a rewarded building, or else names the planet for a new
    // navigation center. That is why the planet question below leaves rewarded buildings out.
    const bool rewarded = TextOf(args, "tag") == ServerAction::REWARDED_BUILDING_TAG;
    if (const Rules::Verdict bought = rewarded ? Rules::Yes() : Rules::CanConstruct(content, holdings, *level);
        !bought) {
        return bought;
    }
    // The building is not held yet, so the placement gets an empty key, and only its coordinates
    // are read. Without a "position" both coordinates are 0.
    const Rules::Placement at = PlacementOf("", args.value("position", Json::object()));
    if (const Rules::Verdict placed = Rules::CanPlace(holdings, *level, at.x, at.z); !placed) {
        return placed;
    }
    // Only a bought navigation center of level 1 has a planet to choose here. One constructed at a
    // higher level passes without that question.
    return !rewarded && level->type == BuildingType::NavigationCenter && level->level == 1
               ? Rules::CanChoosePlanet(content, TextOf(args, "tag"))
               : Rules::Yes();
}

// Every wall of the level that has no job goes up.
Rules::Verdict UpgradingAllWalls(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args,
                                 int64_t) {
    const std::string uid = TextOf(args, "buildingUid");
    // Each matching building is asked about against the same holdings, with nothing deducted
    // between them. The first refusal decides for the whole command, and a uid that matches no
    // idle building is allowed.
    for (const Rules::HeldBuilding& building : holdings.buildings) {
        if (building.kind->uid == uid && building.job == Rules::BuildingJob::None) {
            if (const Rules::Verdict upgraded = Rules::CanUpgrade(content, holdings, building.key); !upgraded) {
                return upgraded;
            }
        }
    }
    return Rules::Yes();
}

Rules::Verdict Training(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args, int64_t) {
    const Rules::UnitLevel* unit = content.Unit(TextOf(args, "unitTypeId"));
    const Rules::BuildingLevel* trainer = KindOf(holdings, TextOf(args, "constructor"));
    if (!unit || !trainer) {
        // The refusal names the argument that could not be resolved, with the unit first. If the
        // unit is known and the trainer is not, it carries the "constructor" text; if both are
        // unknown, it carries "unitTypeId".
        return Rules::No(Rules::Why::UnknownContent, TextOf(args, unit ? "constructor" : "unitTypeId"));
    }
    return Rules::CanTrain(content, holdings, *unit, *trainer);
}

Rules::Verdict Capturing(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args, int64_t) {
    const Rules::UnitLevel* creature = content.Unit(TextOf(args, "creatureTroopUid"));
    // The trap is a building that the player holds, found by its instance key, while the creature
    // comes from the content tables. Either one missing ends in the same kind of refusal, which
    // names the creature first.
    const Rules::BuildingLevel* trap = KindOf(holdings, TextOf(args, "instanceId"));
    if (!creature || !trap) {
        return Rules::No(Rules::Why::UnknownContent, TextOf(args, creature ? "instanceId" : "creatureTroopUid"));
    }
    return Rules::CanCapture(content, holdings, *creature, *trap);
}

Rules::Verdict Swapping(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args, int64_t) {
    // The two arguments differ by little in name: "buildingUid" is the content level to change
    // into, and "buildingId" is the key of the held building that changes.
    const Rules::BuildingLevel* into = content.Building(TextOf(args, "buildingUid"));
    if (!into) {
        return Rules::No(Rules::Why::UnknownContent, TextOf(args, "buildingUid"));
    }
    return Rules::CanSwap(content, holdings, TextOf(args, "buildingId"), *into);
}

Rules::Verdict MovingMany(const Rules::Holdings& holdings, const Json& args) {
    std::vector<Rules::Placement> placements;
    // The loop's items() only refers to the object that it walks, so the positions are kept in a
    // local that outlives the loop.
    const Json positions = args.value("positions", Json::object());
    for (const auto& [key, position] : positions.items()) {
        placements.push_back(PlacementOf(key, position));
    }
    // The rule gets all the moves at once rather than one building after another, so it can weigh
    // the new places against each other.
    return Rules::CanPlaceAll(holdings, placements);
}

Rules::Verdict ResearchingUnit(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args,
                               int64_t) {
    const Rules::UnitLevel* unit = content.Unit(TextOf(args, "troopUid"));
    return unit ? Rules::CanResearchUnit(content, holdings, *unit)
                : Rules::No(Rules::Why::UnknownContent, TextOf(args, "troopUid"));
}

Rules::Verdict ResearchingEquipment(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args,
                                    int64_t) {
    const Rules::EquipmentLevel* level = content.Equipment(TextOf(args, "equipmentUid"));
    return level ? Rules::CanResearchEquipment(content, holdings, *level)
                 : Rules::No(Rules::Why::UnknownContent, TextOf(args, "equipmentUid"));
}

// As the donation screen lists the giver's troops.
Rules::Verdict Donating(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args, int64_t) {
    const Json donated = args.value("troopsDonated", Json::object());
    // The amounts are not read: the rule is asked once for each kind of unit, whether it may be
    // given at all. An empty donation is allowed.
    for (const auto& [uid, count] : donated.items()) {
        const Rules::UnitLevel* unit = content.Unit(uid);
        if (!unit) {
            return Rules::No(Rules::Why::UnknownContent, uid);
        }
        if (const Rules::Verdict given = Rules::CanGive(holdings, *unit); !given) {
            return given;
        }
    }
    return Rules::Yes();
}

// The game triggers an offer that the store names, and that it does not hold, only while it finds it live by its clock,
// at which it stamps the trigger.
Rules::Verdict Triggering(const Rules::Content& content, const Rules::Holdings&, const Json& args, int64_t actedAt) {
    const Rules::TargetedOffer* offer = content.Offer(TextOf(args, "offerUid"));
    return offer ? Rules::IsOfferLive(*offer, std::nullopt, actedAt)
                 : Rules::No(Rules::Why::UnknownContent, TextOf(args, "offerUid"));
}

// A rule as the game asks it of a command, from the command's arguments and the time at which the game stamped it.
using Judge = Rules::Verdict (*)(const Rules::Content& content, const Rules::Holdings& holdings, const Json& args,
                                 int64_t actedAt);

// The commands that the shared rules judge, each with the rule that the game asks before it sends it, read from the
// command's arguments as the server reads them.
const std::map<std::string, Judge, std::less<>>& Judges() {
    // Built at the first call and shared from then on. The judges have one signature so that they
    // fit a plain function pointer, which is why some leave parameters unnamed, and why the
    // lambdas capture nothing.
    static const std::map<std::string, Judge, std::less<>> judges = {
        {ServerAction::PLAYER_BUILDING_CONSTRUCT, Constructing},
        {ServerAction::PLAYER_BUILDING_UPGRADE, Upgrading},
        {ServerAction::PLAYER_BUILDING_INSTANT_UPGRADE, Upgrading},
        {ServerAction::PLAYER_BUILDING_UPGRADE_ALL, UpgradingAllWalls},
        {ServerAction::PLAYER_BUILDING_SWAP, Swapping},
        {ServerAction::PLAYER_BUILDING_CAPTURE, Capturing},
        {ServerAction::PLAYER_BUILDING_REARM,
         [](const Rules::Content&, const Rules::Holdings& holdings, const Json& args, int64_t) {
             // The keys are asked about in the order sent, and the first refusal ends the loop. An
             // entry that is not a string is asked about as an empty key, and an empty or missing
             // list is allowed.
             for (const Json& key : args.value("buildingIds", Json::array())) {
                 if (const Rules::Verdict armed =
                         Rules::CanRearm(holdings, key.is_string() ? key.get<std::string>() : "");
                     !armed) {
                     return armed;
                 }
             }
             return Rules::Yes();
         }},
        {ServerAction::PLAYER_BUILDING_CLEAR,
         [](const Rules::Content&, const Rules::Holdings& holdings, const Json& args, int64_t) {
             return Rules::CanClear(holdings, TextOf(args, "instanceId"));
         }},
        {ServerAction::PLAYER_BUILDING_MOVE,
         [](const Rules::Content&, const Rules::Holdings& holdings, const Json& args, int64_t) {
             // A single move goes through the same rule as a move of many, as a list of one
             // placement.
             return Rules::CanPlaceAll(
                 holdings, {PlacementOf(TextOf(args, "buildingId"), args.value("position", Json::object()))});
         }},
        {ServerAction::PLAYER_BUILDING_MULTIMOVE, [](const Rules::Content&, const Rules::Holdings& holdings,
                                                     const Json& args, int64_t) { return MovingMany(holdings, args); }},
        {ServerAction::PLAYER_DEPLOYABLE_TRAIN, Training},
        {ServerAction::PLAYER_DEPLOYABLE_UPGRADE_START, ResearchingUnit},
        {ServerAction::PLAYER_EQUIPMENT_UPGRADE_START, ResearchingEquipment},
        {ServerAction::PLAYER_EQUIPMENT_ACTIVATE,
         [](const Rules::Content& content, const Rules::Holdings& holdings, const Json& args, int64_t) {
             return Rules::CanActivateEquipment(content, holdings, TextOf(args, "equipmentId"));
         }},
        {ServerAction::GUILD_TROOPS_DONATE, Donating},
        {ServerAction::PLAYER_STORE_OFFERS_TRIGGER, Triggering},
        {ServerAction::PLAYER_PLANET_RELOCATE,
         [](const Rules::Content& content, const Rules::Holdings& holdings, const Json& args, int64_t) {
             // A flag that is missing or is not a boolean counts as not paying with hard currency.
             const auto pays = args.find("payWithHardCurrency");
             return Rules::CanRelocate(content, holdings, TextOf(args, "planet"),
                                       pays != args.end() && pays->is_boolean() && pays->get<bool>());
         }},
    };
    return judges;
}

// Commands that change nothing that a rule reads: units queued, or given away from the army.
const std::set<std::string, std::less<>> LEAVE_THE_RULES_ALONE = {
    ServerAction::PLAYER_DEPLOYABLE_TRAIN, ServerAction::GUILD_TROOPS_DONATE, ServerAction::PLAYER_KEEP_ALIVE};

// Where the game's rule reads the player's base from the board: at home, and on the galaxy's screens, which stand
// over it and from which he moves it to another planet.
bool TheBaseIsOnTheBoard() {
    // The services are tested before they are used, as this may run while the game is starting or
    // going down. A transition also counts as away from the base, whatever the state says.
    return Service::CurrentPlayer && Service::GameStateMachine && Service::WorldTransitioner &&
           !Service::WorldTransitioner->IsTransitioning() &&
           (Service::GameStateMachine->IsIn<HomeState>() || Service::GameStateMachine->IsIn<EditBaseState>() ||
            Service::GameStateMachine->IsIn<BaseLayoutToolState>() || Service::GameStateMachine->IsIn<GalaxyState>());
}

}  // namespace

// The observer was made with a pointer to this watch, so one left registered would call into a
// destroyed object on the next frame. The engine is asked first, since a later start of the game
// may have brought one that does not know this observer.
RuleParity::~RuleParity() {
    if (frames && Service::ViewTimeEngine && Service::ViewTimeEngine->IsFrameTimeObserver(frames.Get())) {
        Service::ViewTimeEngine->UnregisterFrameTimeObserver(frames.Get());
    }
}

// May be called repeatedly: while the current engine holds the observer and the game has an
// interceptor, a further call changes nothing. The counters of what was asked and skipped are kept
// over a new start.
void RuleParity::Watch() {
    if (Service::ViewTimeEngine && (!frames || !Service::ViewTimeEngine->IsFrameTimeObserver(frames.Get()))) {
        // A new start of the game: what the frames before it showed is gone with them.
        lastFrame.reset();
        beforeCommand.clear();
        noted.clear();
        frames = New<Frames>(this);
        Service::ViewTimeEngine->RegisterFrameTimeObserver(frames.Get());
    }
    if (!interceptor) {
        interceptor = [this](const engine::HttpRequest& request, const GameHarness::Serve& serve) {
            return Serve(request, serve);
        };
    }
    // An interceptor that is already set is left in place, so this one is put in only when the
    // game has none.
    if (!game.interceptor) {
        game.interceptor = interceptor;
    }
}

void RuleParity::OnFrame() {
    // Has to come before the snapshot is replaced, because commands made since the last frame are
    // tied to what lastFrame still shows. Read afterwards, the holdings could already contain the
    // effect of the command being judged.
    NoteNewCommands();
    // Last of the frame's observers from the next frame on, so that what they hand over within a frame is shown.
    Service::ViewTimeEngine->UnregisterFrameTimeObserver(frames.Get());
    Service::ViewTimeEngine->RegisterFrameTimeObserver(frames.Get());
    // Cleared first, so that away from the base it stays null. Commands noted in the next frame
    // are then counted as made away from the base instead of being judged by old holdings.
    lastFrame = nullptr;
    if (TheBaseIsOnTheBoard()) {
        // The holdings point into the tables that they were read by.
        Rules::Holdings holdings = GameRules::Holdings();
        // The snapshot is shared and constant: several commands may point to the same one, and it
        // lives on in beforeCommand after a newer frame has taken its place here.
        lastFrame = std::make_shared<const Seen>(Service::StaticDataController->RulesContent, std::move(holdings));
    }
}

// Having an observer is not enough, since a new start may bring a new time engine. The watch is on
// only if the present engine knows the observer.
bool RuleParity::Watching() const {
    return frames && Service::ViewTimeEngine && Service::ViewTimeEngine->IsFrameTimeObserver(frames.Get());
}

void RuleParity::NoteNewCommands() {
    if (!Service::ServerAPI || !Service::ServerAPI->GetDispatcher()) {
        return;
    }
    // These pointers are borrowed from the queue and the batch, and are used only within this
    // call.
    std::vector<const ICommand*> made;
    for (const Ref<ICommand>& command : Service::ServerAPI->GetQueue()) {
        made.push_back(command.Get());
    }
    // What a flow sends at once has left the queue within the frame.
    if (const Batch* onItsWay = Service::ServerAPI->GetDispatcher()->BatchOnItsWay()) {
        for (const Ref<ICommand>& command : onItsWay->Commands) {
            made.push_back(command.Get());
        }
    }
    // The frame before shows what the commands made since stand on only until one of them changes what the rules read.
    bool changed = false;
    for (const ICommand* command : made) {
        // A command can wait in the queue over several frames, and its token lets it be handled
        // once. One noted earlier is skipped before it can set "changed", so it does not spoil the
        // snapshot for newer commands.
        if (!noted.insert(command->Token()).second) {
            continue;
        }
        const std::string& action = command->Description();
        if (Judges().contains(action)) {
            // A null entry means that the command was seen but cannot be judged, which Serve tells
            // apart from no entry at all. If training, an upgrade and a move are new in one frame,
            // training and the upgrade get lastFrame, and the move gets null and counts as
            // sameFrame, because the upgrade came before it.
            beforeCommand[command->Token()] = changed ? nullptr : lastFrame;
            if (changed) {
                ++sameFrame;
            } else if (!lastFrame) {
                ++awayFromTheBase;
            }
        }
        // Actions without a judge count as changes too, unless they are listed as leaving the
        // rules alone, since they may alter what the next rule reads.
        changed = changed || !LEAVE_THE_RULES_ALONE.contains(action);
    }
}

std::optional<engine::HttpResponse> RuleParity::Serve(const engine::HttpRequest& request,
                                                      const GameHarness::Serve& serve) {
    // Requests other than batches carry no commands to judge and go straight through.
    if (!Text::Contains(request.url, "/batch/")) {
        return serve(request);
    }
    // After a reload or a start of the game that the watch has not looked at yet, what the frames before showed is gone
    // with the content that it read.
    if (!Watching()) {
        lastFrame.reset();
        beforeCommand.clear();
        // Only commands that have a judge are counted, so the figure tells how many verdicts were
        // missed rather than how many commands passed.
        unseen += static_cast<int32_t>(std::ranges::count_if(
            server::MemberOf(server::ParseBatchForm(request.body), "commands"),
            [](const Json& command) { return Judges().contains(server::OptionalTextIn(command, "action")); }));
        return serve(request);
    }
    // A command can be made and sent between two frames, before OnFrame has noted it, so the queue
    // and the batch on its way are looked at here once more.
    NoteNewCommands();
    const Json batch = server::ParseBatchForm(request.body);
    const Json& commands = server::MemberOf(batch, "commands");
    struct Asked {
        // The place in the batch is kept because the answer lists its results in the same order,
        // while the judged list has gaps. With an unjudged command first and an upgrade second,
        // judged[0].at is 1, and its status is read from data[1].
        size_t at;
        std::string action;
        Rules::Verdict verdict;
    };
    std::vector<Asked> judged;
    for (size_t at = 0; commands.is_array() && at < commands.size(); ++at) {
        const std::string action = server::OptionalTextIn(commands[at], "action");
        const auto judge = Judges().find(action);
        if (judge == Judges().end()) {
            continue;
        }
        const auto noted = beforeCommand.find(server::OptionalTextIn(commands[at], Properties::TOKEN));
        if (noted == beforeCommand.end()) {
            ++unseen;
            continue;
        }
        // Nothing is counted here, as NoteNewCommands already counted the reason when it stored
        // the null entry.
        if (!noted->second) {
            beforeCommand.erase(noted);
            continue;
        }
        judged.push_back(
            {at, action,
             judge->second(*noted->second->content, noted->second->holdings, server::MemberOf(commands[at], "args"),
                           server::NumberIn(commands[at], "time"))});
        // Erased only after the judge has read the snapshot through this entry. The token stays in
        // the noted set, so the same command sent again gets no new entry and is counted as
        // unseen.
        beforeCommand.erase(noted);
    }
    // Reads the player's model from the server's world as text, so that the states before and
    // after a request can be compared as a whole.
    const auto savedModel = [this] {
        std::string text;
        game.Server().WithWorld(
            [&](server::World& world) { text = world.Player(PlayerCredentials::PlayerId())["playerModel"].dump(); });
        return text;
    };
    // With another command in the batch, a changed model could be that command's lawful doing, so
    // the model is compared only when a refused command is alone. Other batches are spared both
    // dumps.
    const bool aloneAndRefused = commands.size() == 1 && judged.size() == 1 && !judged[0].verdict.Ok();
    const std::string before = aloneAndRefused ? savedModel() : std::string();
    engine::HttpResponse response = serve(request);
    // Parsing without exceptions turns a broken body into a discarded value instead of ending the
    // test here.
    const Json answer = Json::parse(response.body, nullptr, false);
    const Json& data = server::MemberOf(answer, "data");
    for (const Asked& command : judged) {
        ++asked[command.action];
        // Without a result for the command the status is -1, which an allowed command cannot
        // match: with at 2 and only two results, 2 < 2 fails, and the gap is recorded as a
        // disagreement.
        const int32_t status = data.is_array() && command.at < data.size() ? data[command.at].value("status", -1) : -1;
        const int32_t expected =
            command.verdict.Ok() ? 0 : static_cast<int32_t>(ServerConstants::STATUS_CODE_BAD_INPUT);
        (command.verdict.Ok() ? allowed : refused) += 1;
        // Only the status is compared. The rule's reason for a refusal goes into the message but
        // is not checked against the server.
        if (status != expected) {
            disagreements.push_back(Concat(command.action, " ", commands[command.at]["args"].dump(),
                                           ": the game's rule says ", command.verdict.Describe(),
                                           ", and the server answered with status ", status));
        }
    }
    // A server may answer with the right refusal and still have applied part of the command, which
    // the status alone would not show.
    if (aloneAndRefused && savedModel() != before) {
        disagreements.push_back(
            Concat(judged[0].action, ": the server kept a change of the command that the rule refuses"));
    }
    return response;
}

std::string RuleParity::Figures() const {
    std::vector<std::string> counts;
    int32_t total = 0;
    // The total equals allowed plus refused, as each judged command raises its action's count and
    // one of those two. The unasked commands stand outside it: 3 trainings and 2 upgrades make 5,
    // however many were skipped.
    for (const auto& [action, count] : asked) {
        counts.push_back(Concat(action, " ", count));
        total += count;
    }
    return Concat("the shared rules asked of ", total, " commands (", Text::Join(counts, ", "), "): ", allowed,
                  " allowed, ", refused, " refused; unasked, ", awayFromTheBase, " made away from the base, ",
                  sameFrame, " made in the frame of another and ", unseen, " made before the watch began");
}

bool HoldingsWalk::CheckTheRules(int32_t step, const std::string& road) {
    const std::vector<std::string> disagreements = rules.TakeDisagreements();
    if (disagreements.empty()) {
        return true;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so the caller learns
    // of it from the returned false. The seed, the step and the recent actions are printed to help
    // find the way back to the same situation.
    ADD_FAILURE() << "At step " << step << " (KELVOS_SOAK_SEED=" << SoakSeed() << "), " << road
                  << " sent commands that the server answered otherwise than the game's rule:\n  "
                  << Text::Join(disagreements, "\n  ") << "\nThe last actions:\n  "
                  << Text::Join(std::vector<std::string>(recent.begin(), recent.end()), "\n  ");
    return false;
}

}  // namespace kelvos::holdings
