#pragma once

#include "game/core/entities/NodeList.h"
#include "game/core/entities/SystemBase.h"

namespace kelvos {

class Entity;

// The entities, the node lists over them, and the systems of the simulation and of the views.
class Game : public Object {
public:
    void AddEntity(Entity* entity);
    // Also takes all of the entity's components away.
    void RemoveEntity(Entity* entity);
    // A copy, in the order of adding.
    std::vector<Entity*> GetAllEntities() const { return ToPointers(entities); }

    // Made and filled on the first request, and kept current from then on.
    template <class TNode>
    NodeList<TNode>* GetNodeList() {
        NodeListBase* list = FindNodeList(TypeId::Of<TNode>());
        return static_cast<NodeList<TNode>*>(list ? list : AddNodeList(TypeId::Of<TNode>(), New<NodeList<TNode>>()));
    }

    // Systems of equal priority run in the order of adding. Removing null does nothing.
    void AddSimSystem(SimSystemBase* system, int32_t priority, uint16_t pattern);
    void AddViewSystem(ViewSystemBase* system, int32_t priority, uint16_t pattern);
    void RemoveSimSystem(SimSystemBase* system);
    void RemoveViewSystem(ViewSystemBase* system);
    void RemoveAllSimSystems();
    void RemoveAllViewSystems();
    void RemoveAllSystems();

    SimSystemBase* GetSimSystem(TypeId type) const;
    ViewSystemBase* GetViewSystem(TypeId type) const;
    template <class T>
    T* GetSimSystem() const {
        return static_cast<T*>(GetSimSystem(TypeId::Of<T>()));
    }
    template <class T>
    T* GetViewSystem() const {
        return static_cast<T*>(GetViewSystem(TypeId::Of<T>()));
    }
    template <class T>
    bool IsViewSystemSet() const {
        return GetViewSystem<T>() != nullptr;
    }
    template <class T>
    void RemoveSimSystem() {
        RemoveSimSystem(GetSimSystem<T>());
    }
    template <class T>
    void RemoveViewSystem() {
        RemoveViewSystem(GetViewSystem<T>());
    }

    void UpdateSimSystems(uint32_t dt);
    void UpdateViewSystems(float dt);
    bool Updating() const { return simSystems.updating || viewSystems.updating; }

    // Sets both frame masks back to 1. A mask fills with ones and does not rotate, so a system only
    // ever skips the updates before its pattern's lowest bit. Replays depend on that.
    void RestartThreading();
    // Drops every node list.
    void StaticReset();

    Multicast<void()> UpdateSimComplete;
    Multicast<void()> UpdateViewComplete;

private:
    friend class Entity;

    template <class Time>
    struct SystemList {
        Ref<SystemBase<Time>> head;
        uint16_t frameMask = 1;
        bool updating = false;
    };

    template <class Time>
    void AddSystem(SystemList<Time>& list, SystemBase<Time>* system, int32_t priority, uint16_t pattern);
    template <class Time>
    void RemoveSystem(SystemList<Time>& list, SystemBase<Time>* system);
    template <class Time>
    static SystemBase<Time>* FindSystem(const SystemList<Time>& list, TypeId type);
    template <class Time>
    void UpdateSystems(SystemList<Time>& list, Time dt, const Multicast<void()>& onComplete);

    NodeListBase* FindNodeList(TypeId nodeType) const;
    NodeListBase* AddNodeList(TypeId nodeType, NodeListBase* list);
    void OnComponentAdded(Entity* entity, TypeId type);
    void OnComponentRemoved(Entity* entity, TypeId type);

    std::vector<Ref<Entity>> entities;
    std::vector<std::pair<TypeId, Ref<NodeListBase>>> nodeLists;
    // Each list's place in nodeLists by its type of node: systems ask for their lists many times a step.
    std::unordered_map<TypeId, size_t> nodeListPlaces;
    SystemList<uint32_t> simSystems;
    SystemList<float> viewSystems;
};

}  // namespace kelvos
