/*
 * Answers whether an element or entity may act, from one deny flag and the lists of exceptions to
 * it. The lists matter only while deny is set, and DenyAll starts them afresh, so exceptions must
 * be added after it, as the AllowOnly methods do. The start and end of a denial are both announced
 * through the EventManager.
 */
#include "game/views/camera/input/UserInputInhibitor.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/entities/Entity.h"
#include "game/core/time/TimerManager.h"
#include "game/ui/framework/elements/UXElement.h"

namespace kelvos {

namespace {

template <class T>
void AddOnce(std::vector<Weak<T>>& list, T* item) {
    // Expired entries go first, so the lists do not grow with the elements of closed screens.
    std::erase_if(list, [](const Weak<T>& listed) { return !listed; });
    if (item && !Contains(list, item)) {
        list.emplace_back(item);
    }
}

}  // namespace

UserInputInhibitor::UserInputInhibitor() {
    Service::UserInputInhibitor = this;
}

bool UserInputInhibitor::IsAllowable(const UXElement* element) const {
    return !deny || (element && Contains(allowableElements, element));
}

bool UserInputInhibitor::IsAllowable(const Entity* entity) const {
    return !deny || (entity && Contains(allowableEntities, entity));
}

void UserInputInhibitor::DenyAll() {
    deny = true;
    deployAllowed = false;
    allowableElements = globalyAllowableElements;
    allowableEntities.clear();
    Service::EventManager->SendEvent(EventId::DenyUserInput);
}

// Killing the earlier timer keeps it from ending this denial early: after calls for 5 seconds at 0
// and again at 3, input returns at 8, not at 5.
void UserInputInhibitor::DenyAllForSeconds(float seconds) {
    // The timer first: one that cannot be made must not leave the input denied for good.
    Service::ViewTimerManager->EnsureTimerKilled(denyTimerId);
    denyTimerId = Service::ViewTimerManager->CreateViewTimer(seconds, false, Bind(this, &UserInputInhibitor::AllowAll));
    DenyAll();
}

void UserInputInhibitor::AllowAll() {
    deny = false;
    Service::EventManager->SendEvent(EventId::AllowUserInput);
}

void UserInputInhibitor::AllowOnly(UXElement* element) {
    DenyAll();
    AddToAllow(element);
}

void UserInputInhibitor::AllowOnly(Entity* entity) {
    DenyAll();
    AddOnce(allowableEntities, entity);
}

void UserInputInhibitor::AllowOnly(const std::vector<UXElement*>& elements) {
    DenyAll();
    allowableElements.assign(elements.begin(), elements.end());
}

void UserInputInhibitor::AddToAllow(UXElement* element) {
    AddOnce(allowableElements, element);
}

void UserInputInhibitor::AlwaysAllowElement(UXElement* element) {
    // This list makes the element work during a denial that already runs; the other brings it back
    // at each DenyAll.
    AddToAllow(element);
    AddOnce(globalyAllowableElements, element);
}

}  // namespace kelvos
