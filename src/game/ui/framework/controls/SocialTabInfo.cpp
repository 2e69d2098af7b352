/*
 * Stores a tab's load action, event, analytics action and list type; its widgets and load helper
 * are set elsewhere.
 */
#include "game/ui/framework/controls/SocialTabInfo.h"

namespace kelvos {

SocialTabInfo::SocialTabInfo(Delegate<void()> loadAction, EventId tabEventId, std::string eventActionId,
                             PlayerListType listType)
    : LoadAction(std::move(loadAction)),
      TabEventId(tabEventId),
      EventActionId(std::move(eventActionId)),
      ListType(listType) {}

}  // namespace kelvos
