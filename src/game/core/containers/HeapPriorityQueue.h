#pragma once

namespace kelvos {

// What a HeapPriorityQueue keeps inside each of its nodes.
struct PriorityQueueNode {
    int32_t Priority = 0;
    int32_t InsertionIndex = 0;
    int32_t QueueIndex = 0;
};

// A binary heap that does not own its nodes: lowest priority first, ties in the order of entry (paths
// depend on that). T derives from PriorityQueueNode. Nothing allocates after construction.
template <class T>
class HeapPriorityQueue {
public:
    explicit HeapPriorityQueue(int32_t maxNodes) : nodes(maxNodes + 1) {}

    int32_t Count() const { return numNodes; }
    int32_t MaxSize() const { return CountOf(nodes) - 1; }
    T* First() const { return numNodes > 0 ? nodes[1] : nullptr; }
    // Slots run from 1 to Count().
    T* Get(int32_t slot) const { return nodes[slot]; }
    bool Contains(const T* node) const { return node->QueueIndex <= numNodes && nodes[node->QueueIndex] == node; }

    void Enqueue(T* node, int32_t priority) {
        node->Priority = priority;
        node->InsertionIndex = numNodesEverEnqueued++;
        MoveUp(node, ++numNodes);
    }

    T* Dequeue() {
        T* first = First();
        if (first) {
            Remove(first);
        }
        return first;
    }

    void Remove(T* node) {
        T* last = std::exchange(nodes[numNodes], nullptr);
        --numNodes;
        if (last != node) {
            Settle(last, node->QueueIndex);
        }
    }

    void UpdatePriority(T* node, int32_t priority) {
        node->Priority = priority;
        Settle(node, node->QueueIndex);
    }

    void Clear() {
        std::fill_n(nodes.begin(), numNodes + 1, nullptr);
        numNodes = 0;
    }

private:
    static bool Outranks(const T* a, const T* b) {
        return a->Priority != b->Priority ? a->Priority < b->Priority : a->InsertionIndex < b->InsertionIndex;
    }

    void Place(T* node, int32_t slot) {
        nodes[slot] = node;
        node->QueueIndex = slot;
    }

    void Settle(T* node, int32_t slot) {
        if (slot > 1 && Outranks(node, nodes[slot / 2])) {
            MoveUp(node, slot);
        } else {
            MoveDown(node, slot);
        }
    }

    void MoveUp(T* node, int32_t slot) {
        for (; slot > 1 && Outranks(node, nodes[slot / 2]); slot /= 2) {
            Place(nodes[slot / 2], slot);
        }
        Place(node, slot);
    }

    void MoveDown(T* node, int32_t slot) {
        for (int32_t child = slot * 2; child <= numNodes; child = slot * 2) {
            if (child < numNodes && Outranks(nodes[child + 1], nodes[child])) {
                ++child;
            }
            if (!Outranks(nodes[child], node)) {
                break;
            }
            Place(nodes[child], slot);
            slot = child;
        }
        Place(node, slot);
    }

    std::vector<T*> nodes;  // slot 0 is unused; slot i has the children 2i and 2i + 1
    int32_t numNodes = 0;
    int32_t numNodesEverEnqueued = 0;
};

}  // namespace kelvos
