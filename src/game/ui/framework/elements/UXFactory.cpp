#include "game/ui/framework/elements/UXFactory.h"

#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/startup/assets/AssetManager.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXBridges.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXCheckbox.h"
#include "game/ui/framework/elements/UXInput.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXMeshRenderer.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "game/ui/framework/elements/UXTexture.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/framework/lists/UXListComponents.h"
#include "game/ui/framework/lists/UXTable.h"
#include "game/ui/framework/screens/ScreenCache.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/views/camera/UXCamera.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/EngineObject.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "runtime/widgets/Picture.h"
#include "runtime/widgets/Sprite.h"
#include "runtime/widgets/controls/Button.h"
#include "runtime/widgets/controls/Slider.h"
#include "runtime/widgets/controls/StyleOverrides.h"
#include "runtime/widgets/controls/TextInput.h"
#include "runtime/widgets/controls/Toggle.h"
#include "runtime/widgets/lists/Grid.h"
#include "runtime/widgets/lists/Table.h"
#include "runtime/widgets/tweens/TweenTrigger.h"

namespace kelvos {

namespace {

// Whether the pattern occurs anywhere in the name, each "*" standing for any run of characters. Every other
// character stands for itself: element names hold spaces, brackets and dots.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Pieces are sought in order, each from where the last one ended; taking the leftmost hit
    // leaves the most text for the rest. In "Label Gold (Shop)", the pattern "Gold*Shop" finds
    // "Gold" at 6 and then "Shop" at 12. "Shop*Gold" fails, since nothing follows "Shop" but the
    // bracket. An empty pattern matches every name.
    size_t from = 0;
    while (!pattern.empty()) {
        const size_t star = pattern.find('*');
        const std::string_view piece = pattern.substr(0, star);
        const size_t at = name.find(piece, from);
        if (at == std::string_view::npos) {
            return false;
        }
        from = at + piece.size();
        pattern = star == std::string_view::npos ? std::string_view() : pattern.substr(star + 1);
    }
    return true;
}

// One kind of element: what an object must carry to become one, and how it is made.
struct ElementKind {
    const std::type_info& type;
    const char* typeName;
    bool (*fits)(engine::SceneObject& object);
    UXElement* (*make)(UXFactory& factory, engine::SceneObject& object);
};

template <class Widget>
bool Carries(engine::SceneObject& object) {
    return object.GetComponent<Widget>() != nullptr;
}

// Only the kind's own widget was tested by `fits`. The further ones, such as a checkbox's button
// and tween trigger, are passed on as null if the object lacks them.
template <class Element, class... Widgets>
UXElement* MakeElement(UXFactory& factory, engine::SceneObject& object) {
    return New<Element>(factory.uxCamera, &object, object.GetComponent<Widgets>()...);
}

template <class List, class Bridge>
UXElement* MakeList(UXFactory& factory, engine::SceneObject& object) {
    return New<List>(&factory, factory.uxCamera, AddFreshBridge<Bridge>(&object));
}

// A text that starts with the localisation prefix is itself the key, prefix included, and is
// replaced once, when the label is wrapped.
UXElement* MakeLabel(UXFactory& factory, engine::SceneObject& object) {
    auto* label = New<UXLabel>(factory.uxCamera, &object, object.GetComponent<widgets::Label>());
    if (label->Text().starts_with(Lang::AUTO_LOCALIZE_ID_PREFIX)) {
        label->SetText(Service::Lang->Get(label->Text()));
    }
    return label;
}

// The first that fits wins, so a button that carries a sprite or a label itself cannot be clicked.
const std::array<ElementKind, 11> ELEMENT_KINDS = {{
    {typeid(UXSlider), "UXSlider", Carries<widgets::Slider>, MakeElement<UXSlider, widgets::Slider>},
    {typeid(UXInput), "UXInput", Carries<widgets::TextInput>, MakeElement<UXInput, widgets::TextInput>},
    {typeid(UXLabel), "UXLabel", Carries<widgets::Label>, MakeLabel},
    {typeid(UXGrid), "UXGrid", Carries<widgets::Grid>, MakeList<UXGrid, UXGridComponent>},
    {typeid(UXTable), "UXTable", Carries<widgets::Table>, MakeList<UXTable, UXTableComponent>},
    {typeid(UXSprite), "UXSprite", Carries<widgets::Sprite>, MakeElement<UXSprite, widgets::Sprite>},
    {typeid(UXCheckbox), "UXCheckbox", Carries<widgets::Toggle>,
     MakeElement<UXCheckbox, widgets::Toggle, widgets::Button, widgets::TweenTrigger>},
    {typeid(UXButton), "UXButton", Carries<widgets::Button>, MakeElement<UXButton, widgets::Button>},
    {typeid(UXTexture), "UXTexture", Carries<widgets::Picture>, MakeElement<UXTexture, widgets::Picture>},
    {typeid(UXMeshRenderer), "UXMeshRenderer", Carries<engine::MeshRenderer>,
     MakeElement<UXMeshRenderer, engine::MeshRenderer>},
    {typeid(UXElement), "UXElement", [](engine::SceneObject&) { return true; }, MakeElement<UXElement>},
}};

}  // namespace

// Without a root the factory counts as not loaded until FinishSetup supplies one.
UXFactory::UXFactory(UXCamera* camera) : UXElement(camera, nullptr) {}

void UXFactory::Load(AssetHandle& handle, const std::string& assetName, UXFactoryLoadDelegate onSuccess,
                     UXFactoryLoadDelegate onFailure, const Cookie& cookie) {
    uxOnSuccess = std::move(onSuccess);
    uxOnFailure = std::move(onFailure);
    uxCookie = cookie;
    // The answer is kept because it also decides the way back: Unload returns the layout either to
    // the cache or to the asset manager, and DestroyFactory leaves a cached root alive.
    isCachedScreen = Service::ScreenController &&
                     Service::ScreenController->Cache()->LoadCachedScreen(this, handle, assetName,
                                                                          Bind(this, &UXFactory::LoadSuccessNoClone),
                                                                          Bind(this, &UXFactory::LoadFailure), cookie);
    if (!isCachedScreen) {
        Service::AssetManager->Load(handle, assetName, Bind(this, &UXFactory::LoadSuccess),
                                    Bind(this, &UXFactory::LoadFailure));
    }
}

void UXFactory::Unload(AssetHandle handle, const std::string& assetName) {
    if (!isCachedScreen && Service::AssetManager) {
        Service::AssetManager->Unload(handle);
    } else if (isCachedScreen && Service::ScreenController) {
        Service::ScreenController->Cache()->UnloadCachedScreen(this, assetName);
    }
}

bool UXFactory::IsLoaded() const {
    return LiveRoot() != nullptr;
}

void UXFactory::LoadSuccess(engine::EngineObject* asset, const Cookie& cookie) {
    // The asset can arrive after the factory was destroyed; cloning it then would leave a layout
    // that nobody destroys.
    if (factoryDestroyed) {
        return;
    }
    if (auto* layout = Cast<engine::SceneObject>(asset)) {
        FinishSetup(AssetManager::CloneSceneObject(layout));
    } else {
        LoadFailure(cookie);
    }
}

void UXFactory::LoadSuccessNoClone(engine::EngineObject* asset, const Cookie&) {
    // The object from the cache becomes the root itself, so changes made to it stay on it for its
    // next user.
    FinishSetup(Cast<engine::SceneObject>(asset));
}

void UXFactory::LoadFailure(const Cookie&) {
    uxOnSuccess = nullptr;
    // The member is emptied before the call, so a callback that starts another load does not have
    // its new delegate wiped afterwards.
    std::exchange(uxOnFailure, nullptr)(uxCookie);
}

// The order matters: the elements exist before AllUXElementsCreated is sent and before the success
// callback looks them up. Visibility is applied after that callback, so a SetVisible made inside
// it, or before the load ended, still counts.
void UXFactory::FinishSetup(engine::SceneObject* layoutRoot) {
    InternalSetRoot(layoutRoot);
    uxCamera->AttachToMainAnchor(layoutRoot);
    CreateElements(layoutRoot);
    Service::EventManager->SendEvent(EventId::AllUXElementsCreated, this);
    SetupRootCollider();
    uxOnFailure = nullptr;
    std::exchange(uxOnSuccess, nullptr)(uxCookie);
    // The success callback may have destroyed the factory, in which case there is nothing left to
    // show or announce.
    if (factoryDestroyed) {
        return;
    }
    SetVisible(visibleRequested);
    if (Service::ScreenController) {
        Service::ScreenController->AdjustDepths();
    }
    if (Service::EventManager) {
        Service::EventManager->SendEvent(EventId::UxFactoryLoadSuccess, this);
    }
}

// A parent is registered before its children, so its serial is lower and a wildcard that matches
// both finds the parent.
UXElement* UXFactory::CreateElements(engine::SceneObject* parent) {
    UXElement* element = CreateElement(parent);
    for (engine::SceneObject* child : parent->Children()) {
        CreateElements(child);
    }
    return element;
}

UXElement* UXFactory::CreateElement(engine::SceneObject* object) {
    // An object that is wrapped again gets a new element in the place of its old one.
    if (const auto earlier = wrappings.extract(object->InstanceId())) {
        RemoveName(earlier.mapped().name, earlier.mapped().element);
        earlier.mapped().element->InternalDestroyComponent();
    }
    // The last kind fits any object, so the search always finds one and the result needs no check
    // against the end.
    const auto kind = std::ranges::find_if(ELEMENT_KINDS, [&](const ElementKind& each) { return each.fits(*object); });
    UXElement* element = kind->make(*this, *object);
    AddElement(object->Name(), element);
    return element;
}

// The name is stored with the wrapping because the object's own name may change later, and removal
// needs the one used here.
void UXFactory::AddElement(const std::string& name, UXElement* element) {
    elements[name].push_back({element, nextSerial++});
    wrappings[element->Root()->InstanceId()] = {element, name};
}

void UXFactory::RemoveName(const std::string& name, UXElement* element) {
    std::vector<Registration>& bearers = elements[name];
    std::erase_if(bearers, [element](const Registration& bearer) { return bearer.element == element; });
    // A name without bearers must vanish: HasElement only tests for the key, and the lookups call
    // front() on the list.
    if (bearers.empty()) {
        elements.erase(name);
    }
}

bool UXFactory::HasElement(const std::string& name) const {
    return elements.contains(name);
}

UXElement* UXFactory::FindRegistered(const std::string& name) const {
    const std::vector<Registration>* bearers = Find(elements, name);
    if (!bearers) {
        return nullptr;
    }
    if (bearers->size() > 1) {
        Service::Logger->ErrorFormat("UX bundle {0} contains duplicate elements named {1}", RootName(), name);
    }
    return bearers->front().element;
}

// The map has no useful order, so the serial decides. Looking at the front bearer is enough, as
// registrations are appended and serials only rise. The cheap serial test comes first and spares
// most of the text matching.
UXElement* UXFactory::FindByWildcard(const std::string& partialName) const {
    const Registration* earliest = nullptr;
    for (const auto& [name, bearers] : elements) {
        if ((!earliest || bearers.front().serial < earliest->serial) && MatchesWildcard(name, partialName)) {
            earliest = &bearers.front();
        }
    }
    return earliest ? earliest->element.Get() : nullptr;
}

UXElement* UXFactory::CreateDegenerateElement(const std::type_info& type, const std::string& name) {
    const auto kind = std::ranges::find_if(ELEMENT_KINDS, [&](const ElementKind& each) { return each.type == type; });
    const char* typeName = kind != ELEMENT_KINDS.end() ? kind->typeName : type.name();
    Service::Logger->ErrorFormat("Could not find {0} named {1} in {2}", typeName, name, root ? RootName() : "(null)");
    if (!root) {
        throw std::logic_error("Cannot create degenerate UX element with null root");
    }
    if (kind == ELEMENT_KINDS.end()) {
        throw std::logic_error(Concat("Could not create degenerate type ", typeName));
    }

    auto* object = New<engine::SceneObject>(UXUtils::FormatAppendedName("Degenerate", name));
    object->SetParent(LiveRoot(), false);
    object->SetPosition(Vec3::Zero());
    object->SetLayer(root->Layer());
    UXElement* element = kind->make(*this, *object);
    AddElement(object->Name(), element);
    addedRoots[object->InstanceId()] = element;
    if (factoryDestroyed) {
        DestroyElement(element);
    }
    return element;
}

// Answers null for a missing template, an empty name, a null parent or a failed copy.
UXElement* UXFactory::CloneAndWrap(UXElement* templateElement, const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* copy =
        templateElement && !name.empty() && parent ? templateElement->CloneRoot(name, parent) : nullptr;
    if (!copy) {
        return nullptr;
    }
    UXElement* element = CreateElements(copy);
    addedRoots[copy->InstanceId()] = element;
    return element;
}

void UXFactory::RenameElement(engine::SceneObject* object, const std::string& newName) {
    if (object->Name() == newName) {
        return;
    }
    object->SetName(newName);
    if (const Wrapping* wrapping = Find(wrappings, object->InstanceId())) {
        UXElement* element = wrapping->element;
        // The object already bears the new name here, so the old entry can only be found through
        // the stored one. Adding again gives a new serial and the last place among bearers of that
        // name.
        RemoveName(wrapping->name, element);
        AddElement(newName, element);
    }
}

void UXFactory::RevertToOriginalNameRecursively(engine::SceneObject* object, const std::string& appendedName) {
    for (engine::SceneObject* part : object->SelfAndDescendants()) {
        RenameElement(part, UXUtils::FormatNameToOriginalName(part->Name(), appendedName));
    }
}

void UXFactory::DestroyElement(UXElement* element, bool destroySceneObjects) {
    if (!element) {
        return;
    }
    // Called here for the top element; the clean-up below skips it for that one, so it does not
    // run twice.
    element->OnDestroyElement();
    engine::SceneObject* object = element->Root();
    if (!object) {
        return;
    }
    RemoveElementsRecursively(object, true);
    if (destroySceneObjects && IsAlive(object)) {
        // The object lasts until the end of the frame, but must leave its parent's layout now.
        object->SetActive(false);
        object->SetParent(nullptr);
        engine::Destroy(object);
    }
}

void UXFactory::RemoveElementsRecursively(engine::SceneObject* object, bool isRootObject) {
    // The entry is taken out before the clean-up, so the element is no longer found by then.
    // Children are visited even where the object itself has no wrapping.
    if (const auto wrapping = wrappings.extract(object->InstanceId())) {
        RemoveName(wrapping.mapped().name, wrapping.mapped().element);
        addedRoots.erase(object->InstanceId());
        CleanUpUXElement(wrapping.mapped().element, isRootObject);
    }
    for (engine::SceneObject* child : object->Children()) {
        RemoveElementsRecursively(child, false);
    }
}

void UXFactory::CleanUpUXElement(UXElement* element, bool isRootObject) {
    element->InternalDestroyComponent();
    if (!isRootObject) {
        element->OnDestroyElement();
        // The original visibility must be restored before MarkDiscarded, after which writes no
        // longer reach the object.
        element->SetVisible(element->OrigVisible);
    }
    element->MarkDiscarded();
}

void UXFactory::DestroyFactory() {
    if (std::exchange(factoryDestroyed, true)) {
        return;
    }
    OnDestroyElement();
    // Clones first: a cached layout must not keep them, and some may hang elsewhere or nowhere.
    while (!addedRoots.empty()) {
        // The first entry is fetched anew each round, because destroying one clone also erases the
        // entries of others nested below it; a kept iterator could dangle.
        DestroyElement(addedRoots.extract(addedRoots.begin()).mapped());
    }
    if (root) {
        RemoveElementsRecursively(root, true);
    }
    RestoreElementsToOrig();
    if (!isCachedScreen && IsAlive(root)) {
        root->SetActive(false);
        engine::Destroy(root);
    }
    MarkDiscarded();
    uxOnSuccess = nullptr;
    uxOnFailure = nullptr;
    uxCookie = nullptr;
}

// What is still registered has been moved out from under the root.
void UXFactory::RestoreElementsToOrig() {
    // The ids are copied since removal changes the map, and sorted for a repeatable order. Each is
    // looked up again: if strays 4 and 9 are parent and child, removing 4 has already taken 9 out.
    std::vector<int> strays = KeysOf(wrappings);
    std::sort(strays.begin(), strays.end());
    for (const int id : strays) {
        if (const Wrapping* wrapping = Find(wrappings, id)) {
            RemoveElementsRecursively(wrapping->element->Root(), false);
        }
    }
}

bool UXFactory::Visible() const {
    return visibleRequested && !hiddenInQueue;
}

void UXFactory::SetVisible(bool value) {
    visibleRequested = value;
    HandleVisibilityChange();
}

bool UXFactory::HiddenInQueue() const {
    return hiddenInQueue;
}

void UXFactory::SetHiddenInQueue(bool value) {
    hiddenInQueue = value;
    HandleVisibilityChange();
}

void UXFactory::HandleVisibilityChange() {
    const bool shows = visibleRequested && !hiddenInQueue;
    // The qualified call is needed: a virtual one would come back to this class's SetVisible and
    // recurse without end.
    UXElement::SetVisible(shows);
    if (shows && !factoryDestroyed) {
        RefreshView();
    }
}

void UXFactory::SetStyleDefinitions(const std::string& paletteData) {
    // Before the layout is loaded, or where it has no definitions, the palette is dropped and not
    // kept for later.
    auto* definitions = IsLoaded() ? root->GetComponent<widgets::StyleOverrideDefinitions>() : nullptr;
    if (definitions && !paletteData.empty()) {
        definitions->SetPalette(paletteData);
    }
}

EatResponse UXFactory::OnEvent(EventId, const Cookie&) {
    return EatResponse::NotEaten;
}

// Hook for subclasses, run once the elements exist but before the success callback.
void UXFactory::SetupRootCollider() {}

// Hook for subclasses, run whenever visibility is set and the result is shown, even if it was
// shown already.
void UXFactory::RefreshView() {}

}  // namespace kelvos
