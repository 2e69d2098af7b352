/*
 * Ties entities, node lists and systems together. An added entity gets a pointer back to the game,
 * through which it reports component changes, and the game passes these to the node lists that
 * need the type. Simulation and view systems stand in two linked lists sorted by priority and
 * share the templates below. An update runs the systems, hands removed nodes back to their pools,
 * raises its completion event and then widens the frame mask, in that order.
 */
#include "game/core/entities/Game.h"

#include "game/core/entities/Entity.h"

namespace kelvos {

void Game::AddEntity(Entity* entity) {
    entities.emplace_back(entity);
    entity->game = this;
    // By index here and below: a node's listener may ask for a list that does not exist yet.
    for (size_t i = 0; i < nodeLists.size(); ++i) {
        nodeLists[i].second->AddIfMatch(entity);
    }
}

void Game::RemoveEntity(Entity* entity) {
    // Cleared first, so that RemoveAll reports nothing here. Each list drops its node once in the
    // loop below, when the components have already left the entity.
    entity->game = nullptr;
    entity->RemoveAll();
    for (size_t i = 0; i < nodeLists.size(); ++i) {
        nodeLists[i].second->RemoveIfMatch(entity, Updating());
    }
    RemoveFirst(entities, entity);
}

void Game::OnComponentAdded(Entity* entity, TypeId type) {
    for (size_t i = 0; i < nodeLists.size(); ++i) {
        if (nodeLists[i].second->Needs(type)) {
            nodeLists[i].second->AddIfMatch(entity);
        }
    }
}

void Game::OnComponentRemoved(Entity* entity, TypeId type) {
    for (size_t i = 0; i < nodeLists.size(); ++i) {
        if (nodeLists[i].second->Needs(type)) {
            nodeLists[i].second->RemoveIfMatch(entity, Updating());
        }
    }
}

NodeListBase* Game::FindNodeList(TypeId nodeType) const {
    const auto place = nodeListPlaces.find(nodeType);
    return place != nodeListPlaces.end() ? nodeLists[place->second].second.Get() : nullptr;
}

NodeListBase* Game::AddNodeList(TypeId nodeType, NodeListBase* list) {
    // The size before the push is the index that the list is about to get. Places stay right
    // because lists are only appended, and StaticReset clears both containers together.
    nodeListPlaces.emplace(nodeType, nodeLists.size());
    nodeLists.emplace_back(nodeType, list);
    // Must come before the fill: until Setup has learnt the component types, the list needs none
    // and would match every entity.
    list->Setup();
    for (Entity* entity : GetAllEntities()) {
        list->AddIfMatch(entity);
    }
    return list;
}

template <class Time>
void Game::AddSystem(SystemList<Time>& list, SystemBase<Time>* system, int32_t priority, uint16_t pattern) {
    system->Priority = priority;
    system->SchedulingPattern = pattern;
    system->AddToGame(this);

    Ref<SystemBase<Time>>* link = &list.head;
    // Passes equal priorities too: with 1, 2, 2, 3 in the list, a new 2 goes in before the 3.
    // Working on the link itself covers an empty list and a new head.
    while (*link && (*link)->Priority <= priority) {
        link = &(*link)->next;
    }
    system->next = *link;
    *link = system;
}

template <class Time>
void Game::RemoveSystem(SystemList<Time>& list, SystemBase<Time>* system) {
    for (Ref<SystemBase<Time>>* link = &list.head; *link; link = &(*link)->next) {
        if (*link == system) {
            *link = system->next;
            system->RemoveFromGame(this);
            return;
        }
    }
}

template <class Time>
SystemBase<Time>* Game::FindSystem(const SystemList<Time>& list, TypeId type) {
    SystemBase<Time>* system = list.head;
    // A subclass of the asked type also matches, and the first in running order wins.
    while (system && !TypeId::Of(system).IsA(type)) {
        system = system->next;
    }
    return system;
}

template <class Time>
void Game::UpdateSystems(SystemList<Time>& list, Time dt, const Multicast<void()>& onComplete) {
    {
        // While this is set, a node taken from its list is held back from the pool, so the
        // systems' loops can step on from it.
        const ScopedValue updating(list.updating, true);
        for (SystemBase<Time>* system = list.head; system; system = system->next) {
            system->DT += dt;
            // A skipped system saves up its time. With pattern 4 and steps of 33, the masks 1 and
            // 3 miss, then 7 hits and Update gets 99. A pattern of 0 never runs.
            if ((system->SchedulingPattern & list.frameMask) != 0) {
                system->Update(std::exchange(system->DT, 0));
            }
        }
    }
    for (const auto& [type, nodeList] : nodeLists) {
        nodeList->ReleaseCache();
    }
    onComplete();
    // Goes 1, 3, 7 and so on, and stays at 0xFFFF from the fifteenth update. It moves after the
    // completion event, so a RestartThreading called from there leaves 3 for the next update.
    list.frameMask = static_cast<uint16_t>(list.frameMask << 1 | 1);
}

void Game::AddSimSystem(SimSystemBase* system, int32_t priority, uint16_t pattern) {
    AddSystem(simSystems, system, priority, pattern);
}

void Game::AddViewSystem(ViewSystemBase* system, int32_t priority, uint16_t pattern) {
    AddSystem(viewSystems, system, priority, pattern);
}

void Game::RemoveSimSystem(SimSystemBase* system) {
    RemoveSystem(simSystems, system);
}

void Game::RemoveViewSystem(ViewSystemBase* system) {
    RemoveSystem(viewSystems, system);
}

void Game::RemoveAllSimSystems() {
    // Takes the head each time, so a system that RemoveFromGame adds is removed as well.
    while (simSystems.head) {
        RemoveSimSystem(simSystems.head);
    }
}

void Game::RemoveAllViewSystems() {
    while (viewSystems.head) {
        RemoveViewSystem(viewSystems.head);
    }
}

void Game::RemoveAllSystems() {
    RemoveAllSimSystems();
    RemoveAllViewSystems();
}

SimSystemBase* Game::GetSimSystem(TypeId type) const {
    return FindSystem(simSystems, type);
}

ViewSystemBase* Game::GetViewSystem(TypeId type) const {
    return FindSystem(viewSystems, type);
}

void Game::UpdateSimSystems(uint32_t dt) {
    UpdateSystems(simSystems, dt, UpdateSimComplete);
}

void Game::UpdateViewSystems(float dt) {
    UpdateSystems(viewSystems, dt, UpdateViewComplete);
}

void Game::RestartThreading() {
    simSystems.frameMask = viewSystems.frameMask = 1;
}

void Game::StaticReset() {
    nodeListPlaces.clear();
    // CleanUp raises no NodeRemoved. The next GetNodeList builds a new list from the entities,
    // while a list pointer kept from before gets no more changes.
    for (const auto& [type, list] : std::exchange(nodeLists, {})) {
        list->CleanUp();
    }
}

}  // namespace kelvos
