#pragma once

namespace kelvos {

class Logger;
class MultiPatternMatcher;

// Masks the censored words of squad chat: each space-separated token that holds a listed word anywhere in it,
// once its punctuation is gone and it is lower-cased, becomes the replacement as a whole.
class SwearFilter final : public Object {
public:
    // The words are taken as they stand: one written with capitals never matches.
    SwearFilter(std::vector<std::string> words, std::string wordReplacement, Logger* logger);

    void BuildTrie();
    void ResetTrie();
    std::string Filter(const std::string& message) const;

private:
    std::vector<std::string> words;
    std::string wordReplacement;
    Weak<Logger> logger;
    std::shared_ptr<MultiPatternMatcher> trie;
};

}  // namespace kelvos
