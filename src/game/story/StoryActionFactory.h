#pragma once

namespace kelvos {

class IStoryAction;
class IStoryReactor;
class StoryActionVO;

// Makes the action object that a story record names by its type key.
namespace StoryActionFactory {

// An unknown or empty type key logs an error and gives the do-nothing action.
IStoryAction* GenerateStoryAction(StoryActionVO* vo, IStoryReactor* parent);
// Whether the factory knows the key; keys are matched with case.
bool HasEntry(const std::string& actionType);
// Every key the factory knows, in the order of its table.
std::vector<std::string> Keys();
}  // namespace StoryActionFactory

}  // namespace kelvos
