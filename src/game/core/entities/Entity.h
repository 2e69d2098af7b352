#pragma once

namespace kelvos {

class Entity;
class Game;

// The base of every part of an entity.
class ComponentBase : public Object {
public:
    // Called when the component is taken from its entity, once for each type it was stored under.
    virtual void OnRemove() {}

    // Null once removed. A Ref, so that the simulation never depends on when memory is freed; the
    // cycle ends when the entity drops its components.
    Ref<kelvos::Entity> Entity;
};

// A bag of components, each stored under its own class and under every base below ComponentBase.
class Entity : public Object {
public:
    // A component that was stored under the same type is dropped in silence; nodes keep the old one.
    Entity* Add(ComponentBase* component);
    Entity* Add(ComponentBase* component, TypeId type);
    template <class T>
    Entity* Add(std::type_identity_t<T>* component) {
        return Add(component, TypeId::Of<T>());
    }
    template <class T>
    Entity* AddOrReplace(T* component) {
        Remove<T>();
        return Add<T>(component);
    }

    // Drops only this one type's entry, and gives the component or null.
    virtual ComponentBase* Remove(TypeId type);
    template <class T>
    T* Remove() {
        return static_cast<T*>(Remove(TypeId::Of<T>()));
    }
    void RemoveAll();

    ComponentBase* Get(TypeId type) const;
    template <class T>
    T* Get() const {
        return static_cast<T*>(Get(TypeId::Of<T>()));
    }
    bool Has(TypeId type) const { return Get(type) != nullptr; }
    template <class T>
    bool Has() const {
        return Has(TypeId::Of<T>());
    }
    // One entry per stored type.
    std::vector<ComponentBase*> GetAll() const;

    uint32_t ID = 0;

protected:
    // A subclass overrides this and Remove to keep typed references of its own.
    virtual void AddComponentAndDispatchAddEvent(ComponentBase* component, TypeId type);

private:
    friend class Game;

    std::vector<std::pair<TypeId, Ref<ComponentBase>>> components;
    Weak<Game> game;  // told of every change, while the entity is in it
};

}  // namespace kelvos
