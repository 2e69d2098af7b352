#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

class Entity;

// Learns which components a node type needs, and later fills them in.
class ComponentLinks {
public:
    template <class... Components>
    void operator()(Link<Components>&... fields) {
        if (clearing) {
            ((fields = nullptr), ...);
        } else if (source) {
            ((fields = source->Get<Components>()), ...);
        } else {
            types = {TypeId::Of<Components>()...};
        }
    }

private:
    friend class NodeListBase;

    bool clearing = false;
    const Entity* source = nullptr;
    std::vector<TypeId> types;
};

// One entity as a system sees it. See Node.
class NodeBase : public Object {
public:
    virtual bool IsValid() const { return Entity; }

    // Stays set after the node has left its list, until the node goes back to its pool: a node
    // removed during an update keeps it until the update is over.
    Link<kelvos::Entity> Entity;

protected:
    virtual void LinkComponents(ComponentLinks& links) = 0;

    // The node holds the next one, so a Link reads it.
    Link<NodeBase> next;
    Weak<NodeBase> previous;

private:
    friend class NodeListBase;
};

// A node type names the components that an entity must have to be in its list:
//     struct MovementNode final : Node<MovementNode> {
//         Link<TransformComponent> Transform;
//         Link<PathingComponent> Path;
//         void LinkComponents(ComponentLinks& links) override { links(Transform, Path); }
//     };
template <class TNode>
class Node : public NodeBase {
public:
    TNode* Next() const { return static_cast<TNode*>(next.Get()); }
    TNode* Previous() const { return static_cast<TNode*>(previous.Get()); }
};

// The nodes of all entities that have a certain set of components, in the order they came to match.
// A node removed during a systems update keeps its Next until the update is over, so a loop goes on;
// at any other time it loses it, and a loop that stands on it ends.
class NodeListBase : public Object {
public:
    bool Empty() const { return !head; }
    int32_t CalculateCount() const { return CountOf(entities); }

protected:
    virtual NodeBase* CreateNode() const = 0;
    virtual void RaiseNodeAdded(NodeBase* node) = 0;
    virtual void RaiseNodeRemoved(NodeBase* node) = 0;

    Ref<NodeBase> head;
    Ref<NodeBase> tail;

private:
    friend class Game;

    void Setup();
    bool Needs(TypeId type) const { return Contains(components, type); }
    void AddIfMatch(Entity* entity);
    void RemoveIfMatch(Entity* entity, bool updating);
    void ReleaseCache();
    void Recycle(NodeBase* node);
    void CleanUp();

    std::vector<TypeId> components;
    std::unordered_map<const Entity*, Ref<NodeBase>> entities;
    std::vector<Ref<NodeBase>> nodePool;
    std::vector<Ref<NodeBase>> removedDuringUpdate;
};

// `for (TurretNode* node : *list)` reads each node's Next after the loop's body, as a system must.
template <class TNode>
class NodeList final : public NodeListBase {
public:
    struct Iterator {
        TNode* operator*() const { return node; }
        void operator++() { node = node->Next(); }
        bool operator==(const Iterator&) const = default;

        TNode* node;
    };

    TNode* Head() const { return static_cast<TNode*>(head.Get()); }
    TNode* Tail() const { return static_cast<TNode*>(tail.Get()); }
    Iterator begin() const { return {Head()}; }
    Iterator end() const { return {nullptr}; }

    Multicast<void(TNode*)> NodeAdded;
    Multicast<void(TNode*)> NodeRemoved;

private:
    NodeBase* CreateNode() const override { return New<TNode>(); }
    void RaiseNodeAdded(NodeBase* node) override { NodeAdded(static_cast<TNode*>(node)); }
    void RaiseNodeRemoved(NodeBase* node) override { NodeRemoved(static_cast<TNode*>(node)); }
};

}  // namespace kelvos
