#pragma once

#include "game/events/newsfeed/AbstractTelvaneTab.h"

namespace kelvos {

class DevNoteEntryVO;
class UXTable;

// The tab of the developers' notes. A note's body may hold pictures, marked up as "[img]src=name[img]"; the body
// is then cut into labels with the pictures between them, and its links open when tapped.
class DevNotesTelvaneTab final : public AbstractTelvaneTab {
public:
    static constexpr const char* IMAGE_MARKER = "[img]";
    static constexpr const char* IMAGE_SOURCE = "src=";
    static constexpr const char* IMAGE_TOKEN = "IMAGE_TOKEN";
    // How far left of its text a picture of a note's body sits, in interface units.
    static constexpr float BODY_IMAGE_OFFSET_X = -115.0f;
    // Below the last text of a body with pictures.
    static constexpr float BODY_BOTTOM_MARGIN = 24.0f;

    explicit DevNotesTelvaneTab(TelvaneScreen* screen);
    void OnCreated() override;

    void SetVisibleByTabButton(UXCheckbox* button, bool selected) override;
    void OnTabOpen() override;
    void FeaturedButton1Clicked(UXButton* button) override;
    void OnDestroyTab() override;
    std::string GetBITabName() const override { return "dev_notes"; }

    void ClickedLink(UXButton* button);
    // The labels of the notes' bodies, whose links a tap may open.
    const std::vector<Ref<UXLabel>>& BodyLabels() const { return newLabels; }

private:
    void AddNote(DevNoteEntryVO* note);
    void LayOutBody(const ElementScope& item, const std::string& body);

    Ref<UXTable> notesTable;
    std::vector<Ref<UXLabel>> newLabels;
};

}  // namespace kelvos
