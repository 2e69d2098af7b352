#pragma once

#include <vector>

namespace kelvos {

class Object;

// The objects made by New and not yet destructed, in no useful order: what a rising Object::LiveCount() holds.
// For tests and diagnostics; it walks every object.
std::vector<const Object*> ExistingObjects();

}  // namespace kelvos
