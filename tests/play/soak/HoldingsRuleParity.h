#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/time/TimeObservers.h"
#include "game/economy/shared/Holdings.h"
#include "support/GameHarness.h"

namespace kelvos::holdings {

// Asks the rules that the game and its server share (`Rules`) of every command of the game that they judge, as the
// game's rule saw the base in the frame before the command was made, and holds the server's answer to the rule's: a
// command that the rule allows is taken, and one that it refuses is refused as out of step and changes nothing.
class RuleParity final {
public:
    explicit RuleParity(GameHarness& game) : game(game) {}
    ~RuleParity();
    RuleParity(const RuleParity&) = delete;
    RuleParity& operator=(const RuleParity&) = delete;

    // Looks at the game's frames and stands between the game and its server from then on, also after a start of the
    // game: called before each step. A road that puts a watch of its own between them goes unasked meanwhile.
    void Watch();
    // What the commands since the last call met where the server's answer was not the rule's, each described; empty
    // when it agreed on all of them.
    std::vector<std::string> TakeDisagreements() { return std::exchange(disagreements, {}); }
    // How many commands the rules were asked of, by action, how many they allowed and refused, and how many went
    // unasked, and why.
    std::string Figures() const;

private:
    // What the game's frames call: made anew for each start of the game, among whose objects it lives.
    class Frames final : public Object, public virtual IViewFrameTimeObserver {
    public:
        explicit Frames(RuleParity* parity) : parity(parity) {}
        void OnViewFrameTime(float) override { parity->OnFrame(); }

    private:
        RuleParity* parity;
    };

    void OnFrame();
    // Whether the frames of the game that runs reach the watch.
    bool Watching() const;
    std::optional<engine::HttpResponse> Serve(const engine::HttpRequest& request, const GameHarness::Serve& serve);
    // Notes the holdings of the frame before for each command that the game has made since, by its token.
    void NoteNewCommands();

    GameHarness& game;
    GameHarness::Interceptor interceptor;
    Ref<Frames> frames;
    // What the game's rule read in a frame: the content's tables, which the holdings point into and which the game
    // makes anew as records come, and the holdings.
    struct Seen {
        std::shared_ptr<const Rules::Content> content;
        Rules::Holdings holdings;
    };
    // As of the last frame, none while the base is not on the board.
    std::shared_ptr<const Seen> lastFrame;
    // As of the frame before each command was made, by the command's token, until its answer comes.
    std::map<std::string, std::shared_ptr<const Seen>> beforeCommand;
    // The tokens of every command seen since the game started.
    std::set<std::string> noted;
    std::vector<std::string> disagreements;
    std::map<std::string, int32_t> asked;
    int32_t allowed = 0;
    int32_t refused = 0;
    // Commands that the rules judge and that went unasked: made away from the base, such as in a battle; made in the
    // same frame as another, whose changes the frame before does not show; or made before the watch began, such as
    // after a start of the game within a step.
    int32_t awayFromTheBase = 0;
    int32_t sameFrame = 0;
    int32_t unseen = 0;
};

}  // namespace kelvos::holdings
