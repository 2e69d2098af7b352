#pragma once

namespace kelvos {

class BattleEntry;

// The news feed's source of transmissions.
class TransmissionsTelvaneController final : public Object {
public:
    bool HasSeenDailyCrateTutorial() const;
};

// The news feed.
class TelvaneController final : public Object {
public:
    TelvaneController();

    void PrepareContent(Delegate<void()> onPrepared);
    int32_t CalculateBadgeCount() const;
    void InitBattlesTransmission(const std::vector<BattleEntry*>& battles);
    void OpenTelvane();
    void CloseTelvane();

    Ref<TransmissionsTelvaneController> TransmissionsController = New<TransmissionsTelvaneController>();
};

}  // namespace kelvos
