#include "runtime/base/Delegate.h"

#include <stdexcept>

namespace kelvos {

detail::Closure::Closure(Object* owner) : owner(owner), hasOwner(owner != nullptr) {
    // A closure goes with its last delegate, so the engine's own callbacks survive a scene change.
    MarkEngineOwned();
}

void detail::ThrowEmptyDelegate() {
    throw std::logic_error("Call of an empty delegate that must give a result");
}

}  // namespace kelvos
