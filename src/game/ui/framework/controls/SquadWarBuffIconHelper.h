#pragma once

namespace kelvos {
class AbstractUXList;
class StaticDataController;
}  // namespace kelvos

// Fills a list with the icons of squad war buffs.
namespace kelvos::SquadWarBuffIconHelper {

// Null only empties the list.
void SetupBuffIcons(AbstractUXList* list, const std::string& templateName, const std::vector<std::string>* buffBases);
// The buffs of the bases that the squad holds in the current war.
void SetupBuffIcons(AbstractUXList* list, const std::string& templateName, const std::string& squadId);
void AddBuffIcon(AbstractUXList* list, const std::string& buffBaseId, int order, StaticDataController* staticData);

}  // namespace kelvos::SquadWarBuffIconHelper
