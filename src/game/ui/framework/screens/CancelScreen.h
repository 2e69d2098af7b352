#pragma once

namespace kelvos {

// Asks whether to cancel a building's running upgrade or repair. Yes gives the
// building.
class CancelScreen final : public AlertScreen {
public:
  explicit CancelScreen(SmartEntity *building);

  static void ShowModal(SmartEntity *building,
                        OnScreenModalResult onModalResult,
                        const Cookie &modalResultCookie);

  EatResponse OnEvent(EventId id, const Cookie &cookie) override;
  void OnDestroyElement() override;

private:
  void SetupControls() override;

  Ref<SmartEntity> building;
  Ref<Contract> contract;
};

} // namespace kelvos
