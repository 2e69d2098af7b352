#include "game/squads/screens/SquadJoinActionModule.h"

#include "game/squads/records/Squad.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/ScreenBase.h"

namespace kelvos {

SquadJoinActionModule::SquadJoinActionModule(Squad* squad, ScreenBase* screen, UXButton* button)
    : squad(squad), screen(screen), button(button) {}

void SquadJoinActionModule::SetSquad(Squad* newSquad) {
    squad = newSquad;
}

void SquadJoinActionModule::JoinSquad(const std::string& source) {
    biSource = source;
    NotBuilt();
}

void SquadJoinActionModule::OnSquadJoined() {
    NotBuilt();
}

void SquadJoinActionModule::ShowInfoText(const std::string&) {
    NotBuilt();
}

}  // namespace kelvos
