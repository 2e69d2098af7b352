/*
 * Keeps one node for each entity that has all the needed components, in a doubly linked list with
 * a map from entity to node beside it. Nodes come from a pool and return to it: at once when
 * removed outside an update, or through ReleaseCache when removed during one.
 */
#include "game/core/entities/NodeList.h"

namespace kelvos {

void NodeListBase::Setup() {
    ComponentLinks links;
    NodeBase* node = CreateNode();
    // With neither a source nor the clearing flag set, the node reports its component types
    // instead of filling its fields. This trial node then becomes the first in the pool.
    node->LinkComponents(links);
    components = std::move(links.types);
    nodePool.emplace_back(node);
}

void NodeListBase::AddIfMatch(Entity* entity) {
    // An entity already listed is left alone, as this is called again for each further type it
    // gains.
    if (entities.contains(entity) || !std::ranges::all_of(components, [&](TypeId type) { return entity->Has(type); })) {
        return;
    }
    NodeBase* node = nodePool.empty() ? CreateNode() : nodePool.back().Get();
    if (!nodePool.empty()) {
        nodePool.pop_back();
    }
    node->Entity = entity;
    ComponentLinks links;
    links.source = entity;
    node->LinkComponents(links);
    entities[entity] = node;

    node->previous = tail;
    if (tail) {
        tail->next = node;
    } else {
        head = node;
    }
    tail = node;
    // Raised last, when the node is filled and linked, so a listener can use it and walk the list.
    RaiseNodeAdded(node);
}

void NodeListBase::RemoveIfMatch(Entity* entity, bool updating) {
    const auto entry = entities.extract(entity);
    if (!entry) {
        return;
    }
    NodeBase* node = entry.mapped();
    if (node->previous) {
        node->previous->next = node->next;
    } else {
        head = node->next.Get();
    }
    if (node->next) {
        node->next->previous = node->previous;
    } else {
        tail = node->previous;
    }
    // The node is out of the list and the map by now, but a listener can still read its entity and
    // component fields, which Recycle clears later.
    RaiseNodeRemoved(node);

    if (updating) {
        removedDuringUpdate.emplace_back(node);
    } else {
        Recycle(node);
    }
}

void NodeListBase::ReleaseCache() {
    while (!removedDuringUpdate.empty()) {
        Recycle(removedDuringUpdate.back());
        removedDuringUpdate.pop_back();
    }
}

// A pooled node lets go of its entity and components, or the pool would keep a whole world that is
// gone alive until its nodes serve again.
void NodeListBase::Recycle(NodeBase* node) {
    node->next = nullptr;
    node->previous = nullptr;
    node->Entity = nullptr;
    ComponentLinks links;
    links.clearing = true;
    node->LinkComponents(links);
    nodePool.emplace_back(node);
}

void NodeListBase::CleanUp() {
    // Raises no NodeRemoved and keeps the component types.
    head = tail = nullptr;
    entities.clear();
    nodePool.clear();
    removedDuringUpdate.clear();
}

}  // namespace kelvos
