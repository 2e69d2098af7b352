#include "game/squads/screens/AbstractLeaderboardRowView.h"

#include "game/squads/screens/AbstractLeaderboardScreen.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"

namespace kelvos {

AbstractLeaderboardRowView::AbstractLeaderboardRowView(AbstractLeaderboardScreen* screen, UXGrid* grid,
                                                       UXElement* templateItem, SocialTabs tab, FactionToggle faction,
                                                       int32_t position, bool initAllElements)
    : screen(screen),
      grid(grid),
      templateItem(templateItem),
      tab(tab),
      faction(faction),
      position(position),
      initAllElements(initAllElements) {}

void AbstractLeaderboardRowView::OnCreated() {
    CreateItem();
    NotBuilt();
}

}  // namespace kelvos
