#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class AdminMessage;

// Shows the administrator's messages, each once per run, while the player is at home.
class PopupsManager final : public Object, public virtual IEventObserver {
public:
    PopupsManager();

    // Tells whether any was shown. A critical message is a fatal alert.
    bool DisplayAdminMessagesOnQueue(bool criticalOnly);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

    bool ShowHQCelebrationPopup = false;

private:
    struct QueuedMessage {
        std::string uid;
        std::string message;
        bool isCritical = false;
    };

    void Accept(const AdminMessage& adminMessage);

    std::set<std::string> seenMessages;
    std::vector<QueuedMessage> queuedMessages;
};

// Shows the platform's promotion to a new player. This platform has none, so it reports back at once.
class PromoPopupManager final : public Object {
public:
    PromoPopupManager();

    void ShowPromoDialog(Delegate<void(const Cookie& result, const Cookie& cookie)> modalResult, const Cookie& result);
};

}  // namespace kelvos
