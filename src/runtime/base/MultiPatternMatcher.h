#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvos {

// Finds any of many words inside a text in one pass over it, by bytes: a trie of the words with failure links.
// Words are added first, then Build() makes the links; a matcher that was never built finds nothing.
class MultiPatternMatcher {
public:
    MultiPatternMatcher();
    ~MultiPatternMatcher();

    // Empty words are ignored.
    void Add(std::string_view word);
    void Build();
    bool IsBuilt() const { return built; }

    bool ContainsAny(std::string_view text) const;
    // Where each occurrence ends (one past its last byte), with the index of the word, in order of their ends.
    std::vector<std::pair<size_t, size_t>> FindAll(std::string_view text) const;

private:
    struct Node;

    std::vector<Node> nodes;
    size_t wordCount = 0;
    bool built = false;
};

}  // namespace kelvos
