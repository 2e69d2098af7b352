/*
 * Builds the list of developers' notes when the tab is created, then serves taps on it. OnCreated
 * makes an item for each note through AddNote, which has LayOutBody fill in the body and then
 * measures the result to size the item. LayOutBody also gathers the labels that hold body text in
 * newLabels, and ClickedLink searches those labels when a note is tapped. OnDestroyTab drops both
 * the table and the labels, which is why OnTabOpen checks the table before using it.
 */
#include "game/events/newsfeed/DevNotesTelvaneTab.h"

#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/events/TelvaneScreen.h"
#include "game/platform/GameUtilsPlatform.h"
#include "game/staticdata/records/events/NewsFeedRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

DevNotesTelvaneTab::DevNotesTelvaneTab(TelvaneScreen* screen)
    : AbstractTelvaneTab(screen, TelvaneControllerType::DevNotes) {}

void DevNotesTelvaneTab::OnCreated() {
    AbstractTelvaneTab::OnCreated();
    InitializeTab("NotesTab", "tq_devnotes_tab");
    notesTable = Ui().Table("NotesTable", "NotesItem");
    for (const Ref<DevNoteEntryVO>& note : std::vector(Service::TelvaneController->DevNotesController->DevNotes)) {
        AddNote(note);
    }
    // One pass after the last note is enough, because AddNote settles an item's height before
    // adding it.
    notesTable->RepositionItems();
}

void DevNotesTelvaneTab::AddNote(DevNoteEntryVO* note) {
    // The uid names the clone, and the scope made from the same uid then reaches the clone's own
    // labels and buttons.
    UXElement* item = notesTable->CloneTemplateItem(note->Uid());
    const ElementScope ui = Ui(note->Uid());
    ui.SetText("NotesItemLabelTitle", lang->Get(note->TitleText()));
    // Only the first button is offered in this tab.
    PrepareButton(note, 1, ui.Button("NotesItemBtnAction"), ui.Label("NotesItemBtnActionLabel"));
    ui.OnClick("NotesBackCollider", Bind(this, &DevNotesTelvaneTab::ClickedLink));
    // This must come before the measuring below: with pictures, LayOutBody moves the body label
    // down past the pieces it makes, so the label's position marks the end of the body.
    LayOutBody(ui, lang->Get(note->BodyText()));
    // The note grows downwards to hold the pictures of its body, and the table makes room for it.
    const UXLabel* bodyEnd = ui.Label("NotesItemLabelBody");
    const float scale = screen->uxCamera ? screen->uxCamera->Scale() : 1.0f;
    // Positions fall towards the bottom, hence the minus. At scale 1, a label 20 high at y -300
    // gives 24 + 20 + 300 = 344: an item 200 high grows to 344, one 400 high keeps its height.
    const float bottom = BODY_BOTTOM_MARGIN * scale + bodyEnd->Height() - bodyEnd->LocalPosition().y;
    if (bottom > item->Height()) {
        item->SetHeight(bottom);
    }
    const bool hasImage = !note->Image().empty();
    ui.Show("NotesThumbTexture", hasImage);
    ui.Show("SpriteNotesThumbnailFrame", hasImage);
    if (hasImage) {
        ui.Texture("NotesThumbTexture")->LoadTexture(note->Image());
    }
    notesTable->AddItem(item, notesTable->Count());
}

void DevNotesTelvaneTab::LayOutBody(const ElementScope& ui, const std::string& markedUp) {
    UXLabel* bodyLabel = ui.Label("NotesItemLabelBody");
    if (!Text::Contains(markedUp, IMAGE_SOURCE)) {
        bodyLabel->SetText(markedUp);
        newLabels.emplace_back(bodyLabel);
        return;
    }

    TelvaneScreen* owner = screen.Get();
    std::string body = markedUp;
    bodyLabel->SetText("");
    UXTexture* thumbnail = ui.Texture("NotesThumbTexture");
    engine::SceneObject* imageParent = thumbnail->Root() ? thumbnail->Root()->Parent() : nullptr;
    std::vector<UXTexture*> images;
    // For "A[img]src=x[img]B" the parts are "A", "src=x" and "B". The middle part becomes a
    // picture that loads x, and its marked-up stretch of the body is swapped for the token, so the
    // body later splits into the texts "A" and "B".
    const std::vector<std::string> parts = Text::Split(markedUp, IMAGE_MARKER);
    for (size_t index = 0; index < parts.size(); ++index) {
        const std::string& part = parts[index];
        if (!Text::Contains(part, IMAGE_SOURCE)) {
            continue;
        }
        auto* image = owner->CloneElement<UXTexture>(
            thumbnail, ui.FullName(Concat("newImage #", std::to_string(index))), imageParent);
        // Without a clone no picture is queued and no token is put in, so the remaining tokens and
        // pictures still pair up.
        if (!image) {
            continue;
        }
        const std::vector<std::string> fields = Text::Split(part, '=');
        image->SetVisible(true);
        image->LoadTexture(fields.size() > 1 ? fields[1] : std::string());
        images.push_back(image);
        body = Text::Replace(body, Concat(IMAGE_MARKER, part, IMAGE_MARKER), IMAGE_TOKEN);
    }

    if (!Text::Contains(body, IMAGE_TOKEN)) {
        newLabels.emplace_back(bodyLabel);
        return;
    }
    engine::SceneObject* labelParent = bodyLabel->Root() ? bodyLabel->Root()->Parent() : nullptr;
    UXElement* backCollider = ui.Element("NotesBackCollider");
    const float scale = owner->uxCamera ? owner->uxCamera->Scale() : 1.0f;
    const std::vector<std::string> segments = Text::Split(body, IMAGE_TOKEN);
    // The emptied body label serves as a cursor: a segment takes its position, then the label
    // moves down by the height used. From y -40, a text 60 high with a picture 100 high puts the
    // picture at -100 and the next text at -200.
    for (size_t index = 0; index < segments.size(); ++index) {
        const std::string suffix = std::to_string(index);
        auto* segment =
            owner->CloneElement<UXLabel>(bodyLabel, ui.FullName(Concat("thisLabel #", suffix)), labelParent);
        if (!segment) {
            continue;
        }
        segment->SetLocalPosition(bodyLabel->LocalPosition());
        segment->SetText(segments[index]);
        const Vec3 at = segment->LocalPosition();
        float below = segment->Height();
        // Pictures are taken in the order they were found, one after each text, until none are
        // left.
        if (!images.empty()) {
            UXTexture* image = images.front();
            images.erase(images.begin());
            // A label's origin is the left end of its text, a picture's the middle of its top edge.
            const float middle = at.x + segment->Width() / 2.0f;
            image->SetLocalPosition(Vec3(middle + BODY_IMAGE_OFFSET_X * scale, at.y - segment->Height(), at.z));
            // The next text starts below the picture, not over it.
            below += image->Height();
        }
        if (auto* link =
                owner->CloneElement<UXButton>(backCollider, ui.FullName(Concat("thisButton #", suffix)), labelParent)) {
            // Over its text only, so that it leaves the note's own button free.
            link->SetLocalPosition(at);
            link->SetWidth(segment->Width());
            link->SetHeight(segment->Height());
            link->SetAnchorWidget(segment);
            link->OnClicked = Bind(this, &DevNotesTelvaneTab::ClickedLink);
        }
        bodyLabel->SetLocalPosition(Vec3(at.x, at.y - below, at.z));
        newLabels.emplace_back(segment);
    }
}

// The pressed button is not consulted: the labels themselves are asked for a link under the tap,
// and those without one return an empty address. Looping over a copy keeps the iteration valid if
// newLabels changes meanwhile.
void DevNotesTelvaneTab::ClickedLink(UXButton*) {
    for (const Ref<UXLabel>& body : std::vector(newLabels)) {
        const std::string address = body->GetURLAtPosition();
        if (!address.empty()) {
            GameUtils::OpenURL(address);
        }
    }
}

void DevNotesTelvaneTab::FeaturedButton1Clicked(UXButton* button) {
    auto* note = button->Tag.TryAs<DevNoteEntryVO>();
    if (!note) {
        return;
    }
    const std::string action = note->Btn1Action();
    const std::string uid = note->Uid();
    Service::TelvaneController->HandleCallToActionButton(action, note->Btn1Data(), uid);
    // The action may have closed the feed; a reward just claimed shows as received.
    PrepareButton(note, 1, button, Ui(uid).Label("NotesItemBtnActionLabel"));
    SendCallToActionBI(action, uid, EventId::TelvaneDevNotes);
}

void DevNotesTelvaneTab::SetVisibleByTabButton(UXCheckbox* button, bool selected) {
    // Read before the base class handles the selection, so the answer is the state on entry. A
    // selection the tab makes itself is not reported as a player's choice.
    const bool chosen = selected && !IsSelectingOwnButton();
    AbstractTelvaneTab::SetVisibleByTabButton(button, selected);
    if (chosen) {
        eventManager->SendEvent(EventId::TelvaneDevNotes, std::string("tab"));
    }
}

void DevNotesTelvaneTab::OnTabOpen() {
    AbstractTelvaneTab::OnTabOpen();
    if (notesTable) {
        notesTable->RepositionItemsFrameDelayed();
    }
}

void DevNotesTelvaneTab::OnDestroyTab() {
    AbstractTelvaneTab::OnDestroyTab();
    if (notesTable) {
        notesTable->Clear();
        notesTable = nullptr;
    }
    // With the labels gone, ClickedLink has nothing left to search.
    newLabels.clear();
}

}  // namespace kelvos
