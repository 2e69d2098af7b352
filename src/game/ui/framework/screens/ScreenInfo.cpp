/*
 * Keeps two separate facts in the one QueueBehavior value: whether an entry waits its turn and
 * whether it holds back later screens. Entering and leaving the queue switch only the first, so a
 * deferring screen still defers once it is on show.
 */
#include "game/ui/framework/screens/ScreenInfo.h"

#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/screens/PersistentAnimatedScreen.h"

namespace kelvos {

ScreenInfo::ScreenInfo(UXElement* screen, bool modal, bool visibleScrim, QueueScreenBehavior behavior)
    : Screen(screen), IsModal(modal), VisibleScrim(visibleScrim), QueueBehavior(behavior) {}

void ScreenInfo::OnEnqueued() {
    QueueBehavior = ShouldDefer() ? QueueScreenBehavior::QueueAndDeferTillClosed : QueueScreenBehavior::Queue;
}

void ScreenInfo::OnDequeued() {
    QueueBehavior = ShouldDefer() ? QueueScreenBehavior::DeferTillClosed : QueueScreenBehavior::Default;
}

bool ScreenInfo::HasQueueBehavior() const {
    return QueueBehavior == QueueScreenBehavior::Queue || QueueBehavior == QueueScreenBehavior::QueueAndDeferTillClosed;
}

bool ScreenInfo::ShouldDefer() const {
    return QueueBehavior == QueueScreenBehavior::DeferTillClosed ||
           QueueBehavior == QueueScreenBehavior::QueueAndDeferTillClosed;
}

bool ScreenInfo::CanShowMoreScreens() const {
    return !ShouldDefer();
}

bool ScreenInfo::IsPersistentAndOpen() const {
    // The cast gives null for any other kind of screen, which then answers false. A panel still
    // sliding in already counts as open.
    const auto* persistent = Cast<PersistentAnimatedScreen>(Screen);
    return persistent && (persistent->IsOpen() || persistent->IsOpening());
}

}  // namespace kelvos
