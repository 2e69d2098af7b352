/*
 * Answers questions about open screens by asking the screen controller for one kind of screen
 * after another. FirstOpenScreen does the search, and the public functions differ only in the
 * kinds they pass and in what they make of the result.
 */
#include "game/ui/framework/controls/ScreenUtils.h"

#include "game/board/SmartEntity.h"
#include "game/core/Service.h"
#include "game/economy/contracts/Contract.h"
#include "game/squads/screens/AbstractSquadRequestScreen.h"
#include "game/squads/screens/SquadBuildingScreen.h"
#include "game/squads/screens/SquadCreateScreen.h"
#include "game/squads/screens/SquadIntroScreen.h"
#include "game/squads/screens/SquadJoinScreen.h"
#include "game/squads/screens/SquadSlidingScreen.h"
#include "game/squads/screens/SquadUpgradeScreen.h"
#include "game/store/crates/CrateScreens.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/screens/ClosableScreen.h"
#include "game/ui/framework/screens/ScreenBase.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/building/BuildingInfoScreen.h"
#include "game/ui/screens/building/SliderControl.h"
#include "game/ui/screens/training/TroopTrainingScreen.h"
#include "game/ui/screens/units/TroopUpgradeScreen.h"

namespace kelvos::ScreenUtils {

namespace {

// The top-most screen of the first of these kinds that is on the stack.
template <class Result, class Kind, class... LaterKinds>
Result* FirstOpenScreen() {
    // The pointer to a Kind has to convert to Result, so Result must be a common base of the
    // listed kinds.
    Result* screen = Service::ScreenController->GetHighestLevelScreen<Kind>();
    // The recursion is compiled only while kinds remain, as a call with none left would have no
    // Kind to match.
    if constexpr (sizeof...(LaterKinds) > 0) {
        return screen ? screen : FirstOpenScreen<Result, LaterKinds...>();
    }
    return screen;
}

}  // namespace

// The order of the kinds decides, not their height on the stack: with a TroopTrainingScreen above
// a BuildingInfoScreen, the BuildingInfoScreen is returned.
ClosableScreen* GetDeployableInfoParentScreen() {
    return FirstOpenScreen<ClosableScreen, BuildingInfoScreen, TroopTrainingScreen, TroopUpgradeScreen,
                           PrizeInventoryScreen>();
}

bool IsAnySquadScreenOpen() {
    // Only null or not null matters here, so the order of the kinds does not change the answer.
    return FirstOpenScreen<ScreenBase, SquadBuildingScreen, SquadCreateScreen, SquadIntroScreen, SquadJoinScreen,
                           AbstractSquadRequestScreen, SquadSlidingScreen, SquadUpgradeScreen>() != nullptr;
}

}  // namespace kelvos::ScreenUtils
