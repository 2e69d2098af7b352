/*
 * Defines the slots listed in Service.h, each labelled with its class's name, which is what a
 * slot's exceptions show.
 */
#include "game/core/Service.h"

namespace kelvos::Service {

#define KELVOS_SERVICE_SLOT(CLASS, SLOT) Slot<kelvos::CLASS> SLOT(#CLASS);
#define KELVOS_LAZY_SERVICE_SLOT(CLASS, SLOT) LazySlot<kelvos::CLASS> SLOT(#CLASS);
KELVOS_SERVICES(KELVOS_SERVICE_SLOT, KELVOS_LAZY_SERVICE_SLOT)
#undef KELVOS_SERVICE_SLOT
#undef KELVOS_LAZY_SERVICE_SLOT

void ResetAll() {
    SlotBase::EmptyAll();
}

}  // namespace kelvos::Service
