/*
 * Add skips a name already listed because Remove takes out one entry only; a second copy would
 * keep the element listed.
 */
#include "game/player/values/HudConfig.h"

namespace kelvos {

void HudConfig::Add(const std::string& name) {
    if (!Has(name)) {
        elements.push_back(name);
    }
}

void HudConfig::Remove(const std::string& name) {
    RemoveFirst(elements, name);
}

bool HudConfig::Has(const std::string& name) const {
    return Contains(elements, name);
}

}  // namespace kelvos
