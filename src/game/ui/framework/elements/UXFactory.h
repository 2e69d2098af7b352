#pragma once

#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"
#include "game/startup/assets/AssetHandle.h"
#include "game/ui/framework/elements/UXElement.h"

namespace kelvos::engine {
class EngineObject;
class SceneObject;
class UXCamera;
}  // namespace kelvos::engine

namespace kelvos {

class UXCamera;

using UXFactoryLoadDelegate = Delegate<void(const Cookie& cookie)>;

// Loads a layout, wraps each of its scene objects in an element, and hands
// those out by name.
//
// A lookup never answers null: a missing name is logged and gets an inert
// stand-in, so that a screen goes on working without that part.
class UXFactory : public UXElement, public virtual IEventObserver {
public:
    explicit UXFactory(UXCamera* camera);

    // The callbacks come on a later frame. The handle must be free.
    void Load(AssetHandle& handle, const std::string& assetName, UXFactoryLoadDelegate onSuccess,
              UXFactoryLoadDelegate onFailure = {}, const Cookie& cookie = {});
    void Unload(AssetHandle handle, const std::string& assetName);
    bool IsLoaded() const;
    void FinishSetup(engine::SceneObject* layoutRoot);
    // Wraps an object and all below it, and answers the element of the object
    // itself.
    UXElement* CreateElements(engine::SceneObject* parent);

    bool HasElement(const std::string& name) const;

    template <typename T>
    T* GetElement(const std::string& name) {
        if (T* element = dynamic_cast<T*>(FindRegistered(name))) {
            return element;
        }
        return static_cast<T*>(CreateDegenerateElement(typeid(T), name));
    }

    // Null, and no log, when there is no element of that name.
    template <typename T>
    T* GetOptionalElement(const std::string& name) {
        return HasElement(name) ? GetElement<T>(name) : nullptr;
    }

    // The earliest element whose name matches; "*" stands for any text.
    template <typename T>
    T* GetElementByWildcardMatch(const std::string& partialName) {
        return dynamic_cast<T*>(FindByWildcard(partialName));
    }

    // The clone's root is called `name`, and each of its parts "Own name (name)".
    template <typename T>
    T* CloneElement(UXElement* templateElement, const std::string& name, engine::SceneObject* parent) {
        return dynamic_cast<T*>(CloneAndWrap(templateElement, name, parent));
    }

    void RenameElement(engine::SceneObject* object, const std::string& newName);
    void RevertToOriginalNameRecursively(engine::SceneObject* object, const std::string& appendedName);

    void DestroyElement(UXElement* element, bool destroySceneObjects = true);
    void DestroyFactory();

    bool Visible() const override;
    void SetVisible(bool value) override;
    virtual bool HiddenInQueue() const;
    virtual void SetHiddenInQueue(bool value);

    // Replaces the layout's colour styles by "name:#rrggbb name:#rrggbb ...".
    void SetStyleDefinitions(const std::string& paletteData);

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;
    virtual void SetupRootCollider();
    virtual void RefreshView();

private:
    UXElement* FindRegistered(const std::string& name) const;
    UXElement* FindByWildcard(const std::string& partialName) const;
    UXElement* CreateDegenerateElement(const std::type_info& type, const std::string& name);
    UXElement* CloneAndWrap(UXElement* templateElement, const std::string& name, engine::SceneObject* parent);
    UXElement* CreateElement(engine::SceneObject* object);
    void AddElement(const std::string& name, UXElement* element);
    void RemoveName(const std::string& name, UXElement* element);
    void RemoveElementsRecursively(engine::SceneObject* object, bool isRootObject);
    void CleanUpUXElement(UXElement* element, bool isRootObject);
    void RestoreElementsToOrig();
    void HandleVisibilityChange();
    void LoadSuccess(engine::EngineObject* asset, const Cookie& cookie);
    void LoadSuccessNoClone(engine::EngineObject* asset, const Cookie& cookie);
    void LoadFailure(const Cookie& cookie);

    struct Registration {
        Ref<UXElement> element;
        // Rises with each registration; the wildcard lookup prefers the lowest.
        uint64_t serial = 0;
    };

    UXFactoryLoadDelegate uxOnSuccess;
    UXFactoryLoadDelegate uxOnFailure;
    Cookie uxCookie;
    // Every element under the name that it was wrapped or renamed with; a lookup
    // finds the first.
    std::unordered_map<std::string, std::vector<Registration>> elements;
    struct Wrapping {
        Ref<UXElement> element;
        std::string name;
    };

    // The roots of clones and stand-ins, which are no part of the layout and go with the factory.
    std::map<int, Ref<UXElement>> addedRoots;
    // The same elements by their scene object's instance id.
    std::unordered_map<int, Wrapping> wrappings;
    uint64_t nextSerial = 0;
    bool isCachedScreen = false;
    bool visibleRequested = false;
    bool hiddenInQueue = false;
    bool factoryDestroyed = false;
};

}  // namespace kelvos
