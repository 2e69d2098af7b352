/*
 * Searches a text for many words at once with an Aho-Corasick automaton. Add grows a trie and
 * Build links each node to the longest proper suffix of its path that is also in the trie. Both
 * searches then walk the text byte by byte, following those links on a mismatch instead of
 * stepping back in the text. Nodes refer to each other by index into one vector, with the root at
 * 0.
 */
#include "runtime/base/MultiPatternMatcher.h"

namespace kelvos {

struct MultiPatternMatcher::Node {
    std::map<unsigned char, size_t> next;
    size_t failure = 0;
    // The words that end here, and at the nodes that the failure links reach from here.
    std::vector<size_t> words;
};

// Defined here, like the destructor, because Node is complete only in this file. The root exists
// from the start.
MultiPatternMatcher::MultiPatternMatcher() : nodes(1) {}

MultiPatternMatcher::~MultiPatternMatcher() = default;

void MultiPatternMatcher::Add(std::string_view word) {
    if (word.empty()) {
        return;
    }
    size_t node = 0;
    for (const char c : word) {
        // char may be signed; the cast gives bytes above 127 the same key in Add and in the
        // searches.
        const auto byte = static_cast<unsigned char>(c);
        const auto found = nodes[node].next.find(byte);
        if (found != nodes[node].next.end()) {
            node = found->second;
            continue;
        }
        // This may move the whole vector, so nodes are reached by index and no reference is held
        // across it.
        nodes.emplace_back();
        nodes[node].next[byte] = nodes.size() - 1;
        node = nodes.size() - 1;
    }
    // Indices follow the order of Add. Skipped empty words use none, and a word added twice gets
    // two.
    nodes[node].words.push_back(wordCount++);
    built = false;
}

// Breadth first, so that a node's failure link is done before its children need it.
void MultiPatternMatcher::Build() {
    std::deque<size_t> queue;
    for (const auto& [byte, child] : nodes[0].next) {
        nodes[child].failure = 0;
        queue.push_back(child);
    }
    while (!queue.empty()) {
        const size_t node = queue.front();
        queue.pop_front();
        for (const auto& [byte, child] : nodes[node].next) {
            size_t fallback = nodes[node].failure;
            // Tries ever shorter suffixes until one can be extended by this byte; links lead
            // toward the root, so the loop ends.
            while (fallback != 0 && !nodes[fallback].next.contains(byte)) {
                fallback = nodes[fallback].failure;
            }
            const auto found = nodes[fallback].next.find(byte);
            nodes[child].failure = found != nodes[fallback].next.end() && found->second != child ? found->second : 0;
            // The linked node is nearer the root, so its list is already complete. With "she" and
            // "he", the end of "she" also takes over "he".
            const std::vector<size_t>& inherited = nodes[nodes[child].failure].words;
            nodes[child].words.insert(nodes[child].words.end(), inherited.begin(), inherited.end());
            queue.push_back(child);
        }
    }
    built = true;
}

bool MultiPatternMatcher::ContainsAny(std::string_view text) const {
    if (!built) {
        return false;
    }
    size_t node = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        while (node != 0 && !nodes[node].next.contains(byte)) {
            node = nodes[node].failure;
        }
        const auto found = nodes[node].next.find(byte);
        node = found != nodes[node].next.end() ? found->second : 0;
        // The root holds no words, so falling back to it cannot count as a match.
        if (!nodes[node].words.empty()) {
            return true;
        }
    }
    return false;
}

// For "he", "she" and "hers" in "ushers" this gives (4, 1), (4, 0) and (6, 2): at one end, longer
// words come first.
std::vector<std::pair<size_t, size_t>> MultiPatternMatcher::FindAll(std::string_view text) const {
    std::vector<std::pair<size_t, size_t>> found;
    if (!built) {
        return found;
    }
    size_t node = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        while (node != 0 && !nodes[node].next.contains(byte)) {
            node = nodes[node].failure;
        }
        const auto next = nodes[node].next.find(byte);
        node = next != nodes[node].next.end() ? next->second : 0;
        for (const size_t word : nodes[node].words) {
            found.emplace_back(i + 1, word);
        }
    }
    return found;
}

}  // namespace kelvos
