/*
 * Chains the slots together as they are constructed, so that EmptyAll can reach them, and throws
 * when a taken slot is filled.
 */
#include "game/core/ServiceSlot.h"

namespace kelvos {
namespace {

// Initialized at compile time, so it is already null when the first global slot's constructor
// links itself in.
constinit SlotBase* newestSlot = nullptr;

}  // namespace

SlotBase::SlotBase(const char* name) : name(name), next(std::exchange(newestSlot, this)) {}

void SlotBase::Fill(void* newService, Object* owner) {
    if (Held()) {
        throw std::logic_error(Concat("An instance of the ", name, " service class has already been set!"));
    }
    service = newService;
    holder = owner;
}

void SlotBase::Empty() {
    service = nullptr;
    holder = nullptr;
}

void SlotBase::ThrowEmpty() const {
    throw std::logic_error(Concat("The ", name, " service does not exist"));
}

void SlotBase::EmptyAll() {
    for (SlotBase* slot = newestSlot; slot; slot = slot->next) {
        slot->Empty();
    }
}

}  // namespace kelvos
