/*
 * Gives the episode info and points help screens minimal bodies, so that code which creates or
 * calls them can link without their real behaviour. Loading either screen goes to NotBuilt, while
 * rendering, moments and button setup do nothing. The same functions are defined in the screens'
 * full sources, so a program can link only one set of definitions.
 */
#include "game/events/episodes/EpisodeInfoScreen.h"
#include "game/events/episodes/EpisodePointsHelpScreen.h"
#include "game/events/episodes/TaskViewState.h"
#include "game/staticdata/records/events/EpisodeRecords.h"
#include "game/staticdata/records/events/EpisodeTaskRecords.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/world/AssetRecords.h"
#include "game/story/EpisodeProgressInfo.h"
#include "game/ui/framework/controls/CountdownControl.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/hud/HUDResourceView.h"
#include "game/views/camera/projectors/GeometryProjector.h"

namespace kelvos {

TaskViewState* TaskViewState::Copy() const {
    auto* copy = New<TaskViewState>();
    *copy = *this;
    return copy;
}

EpisodeInfoScreen::EpisodeInfoScreen() : ClosableScreen("gui_episodes") {}
void EpisodeInfoScreen::OnScreenLoaded() {
    NotBuilt();
}
void EpisodeInfoScreen::InitButtons() {}
// Closing, destruction and events still go to the base class, so its own handling of them is kept.
void EpisodeInfoScreen::Close(const Cookie& r) {
    ClosableScreen::Close(r);
}
void EpisodeInfoScreen::OnDestroyElement() {
    ClosableScreen::OnDestroyElement();
}
EatResponse EpisodeInfoScreen::OnEvent(EventId id, const Cookie& c) {
    return ClosableScreen::OnEvent(id, c);
}
// With empty time handlers no moment advances and no countdown is refreshed.
void EpisodeInfoScreen::OnViewFrameTime(float) {}
void EpisodeInfoScreen::OnViewClockTime(float) {}
void EpisodeInfoScreen::RefreshUI() {}
void EpisodeInfoScreen::RenderTaskViewState() {}
void EpisodeInfoScreen::TryPlayNextMoment() {}
void EpisodeInfoScreen::UpdateProgressIndicator(int32_t) {}
void EpisodeInfoScreen::OnGoToStoreClicked(UXButton*) {}
void EpisodeInfoScreen::SetRewardState(int32_t, bool) {}
void EpisodeInfoScreen::HideProgressIndicator(TaskViewMoment*, const Cookie&) {}

// The panel is ignored, so the members keep their default values.
EpisodePointsHelpScreen::EpisodePointsHelpScreen(EpisodePanelVO*) : ClosableScreen("gui_event_points_help") {}
void EpisodePointsHelpScreen::OnScreenLoaded() {
    NotBuilt();
}

}  // namespace kelvos
