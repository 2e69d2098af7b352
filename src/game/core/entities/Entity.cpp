/*
 * Stores a component once for each class from the given type up to, but without, ComponentBase, so
 * that a lookup by a base type is a plain comparison. While the entity is in a game, each stored
 * or removed type is reported to it, and the game updates its node lists.
 */
#include "game/core/entities/Entity.h"

#include "game/core/entities/Game.h"

namespace kelvos {

Entity* Entity::Add(ComponentBase* component) {
    AddComponentAndDispatchAddEvent(component, TypeId::Of(component));
    return this;
}

Entity* Entity::Add(ComponentBase* component, TypeId type) {
    // Null passes this check and is refused in AddComponentAndDispatchAddEvent, which throws for
    // both overloads.
    if (component && !TypeId::Of(component).IsA(type)) {
        throw std::invalid_argument(Concat("Component is not an instance of ", type, " or its parent types."));
    }
    AddComponentAndDispatchAddEvent(component, type);
    return this;
}

void Entity::AddComponentAndDispatchAddEvent(ComponentBase* component, TypeId type) {
    if (!component) {
        throw std::invalid_argument("Component cannot be null.");
    }
    // Goes from the given type to its bases, so a type more derived than the given one gets no
    // entry. The game hears of each type as it is stored, when the bases further up are not there
    // yet; a node list that needs several of them matches at the last.
    for (; type && !type.Is<ComponentBase>(); type = type.Base()) {
        std::erase_if(components, [&](const auto& entry) { return entry.first == type; });
        components.emplace_back(type, component);
        component->Entity = this;
        if (game) {
            game->OnComponentAdded(this, type);
        }
    }
}

ComponentBase* Entity::Remove(TypeId type) {
    ComponentBase* component = Get(type);
    if (!component) {
        return nullptr;
    }
    // Called while the entry is still stored and Entity still set, so the component can reach its
    // entity and its neighbours.
    component->OnRemove();
    std::erase_if(components, [&](const auto& entry) { return entry.first == type; });
    component->Entity = nullptr;
    if (game) {
        game->OnComponentRemoved(this, type);
    }
    return component;
}

void Entity::RemoveAll() {
    // Loops over a copy, because Remove erases from components.
    for (const auto& [type, component] : std::vector(components)) {
        Remove(type);
    }
}

ComponentBase* Entity::Get(TypeId type) const {
    for (const auto& [storedType, component] : components) {
        if (storedType == type) {
            return component;
        }
    }
    return nullptr;
}

std::vector<ComponentBase*> Entity::GetAll() const {
    std::vector<ComponentBase*> all;
    for (const auto& [type, component] : components) {
        all.push_back(component);
    }
    return all;
}

}  // namespace kelvos
