/*
 * Builds a multi-pattern matcher from the censored words and runs each message through it token by
 * token. The matcher has to exist before Filter is called: without it, or after ResetTrie, Filter
 * logs an error and hands the message back as it came. An empty message is returned unchanged too,
 * with a warning.
 */
#include "game/squads/chat/SwearFilter.h"

#include "game/core/Logger.h"
#include "runtime/base/MultiPatternMatcher.h"

namespace kelvos {

namespace {

constexpr std::string_view PUNCTUATION = ".,!\"@#$%^&*?<>/";

// Punctuation goes from inside the token as well as its ends, so "B.a,D" is tested as "bad".
// Hyphens and apostrophes are not in the list and stay.
std::string Clean(std::string_view token) {
    std::string kept;
    for (const char c : token) {
        if (PUNCTUATION.find(c) == std::string_view::npos) {
            kept += c;
        }
    }
    return Text::ToLower(kept);
}

}  // namespace

SwearFilter::SwearFilter(std::vector<std::string> words, std::string wordReplacement, Logger* logger)
    : words(std::move(words)), wordReplacement(std::move(wordReplacement)), logger(logger) {
    BuildTrie();
}

void SwearFilter::BuildTrie() {
    if (trie) {
        logger->Error("Trie should only be built once!");
    }
    trie = std::make_shared<MultiPatternMatcher>();
    if (words.empty()) {
        return;
    }
    for (const std::string& word : words) {
        trie->Add(word);
    }
    logger->DebugFormat("Added {0} censored words", words.size());
    trie->Build();
}

void SwearFilter::ResetTrie() {
    trie = nullptr;
}

std::string SwearFilter::Filter(const std::string& message) const {
    if (!trie) {
        logger->Error("Trie is null, build it first!");
        return message;
    }
    if (message.empty()) {
        logger->Warn("Message is null or blank, nothing to filter!");
        return message;
    }
    std::string filtered;
    size_t start = 0;
    while (true) {
        // Only a space splits tokens. Two spaces in a row give an empty token, which keeps such
        // gaps in the output.
        const size_t space = message.find(' ', start);
        const std::string_view token =
            std::string_view(message).substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (trie->ContainsAny(Clean(token))) {
            filtered += wordReplacement;
        } else {
            filtered.append(token);
            filtered += ' ';
        }
        if (space == std::string::npos) {
            break;
        }
        start = space + 1;
    }
    if (!filtered.empty()) {
        filtered.pop_back();
    }
    return filtered;
}

}  // namespace kelvos
