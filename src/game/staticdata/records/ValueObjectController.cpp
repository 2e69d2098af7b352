/*
 * Turns cell texts into weighted name lists and gun sequences and keeps the results in maps under
 * their texts. Callers get references into those maps, which stay valid as more texts arrive,
 * since an unordered_map does not move its elements and nothing here erases them. Name lists go
 * through a small state machine that carries on after a mistake, while a gun sequence with one bad
 * piece is rejected whole.
 */
#include "game/staticdata/records/ValueObjectController.h"

#include "game/core/Logger.h"
#include "game/core/Service.h"

namespace kelvos {

namespace {

// Reads a weighted name list. It keeps every pair that it can make out and counts the mistakes.
class WeightedListParser {
public:
    explicit WeightedListParser(std::string_view text) : text(text) {}

    std::vector<StrIntPair> Parse(const std::string& uid) {
        for (size_t i = 0; i < text.size(); ++i) {
            switch (state) {
                case State::BeforeName:
                    StepBeforeName(i);
                    break;
                case State::InName:
                    StepInName(i);
                    break;
                case State::BeforeWeight:
                    StepBeforeWeight(i);
                    break;
                case State::InWeight:
                    StepInWeight(i);
                    break;
            }
        }
        // The last weight has no character after it to end it. In "a":50 it starts at 4 and is cut
        // at the text's size, 6, which gives 50.
        if (state == State::InWeight) {
            AddPair(text.size());
        } else if (state != State::BeforeName) {
            ++errors["String-int mismatch"];
        }
        ReportErrors(uid);
        return std::move(pairs);
    }

private:
    enum class State { BeforeName, InName, BeforeWeight, InWeight };

    void Begin(State next, size_t position) {
        state = next;
        start = position;
    }

    void StepBeforeName(size_t i) {
        if (text[i] == '"') {
            Begin(State::InName, i + 1);
        } else if (text[i] != ',' && !Text::IsWhiteSpace(text[i])) {
            ++errors["Missing initial quote"];
            // This character already belongs to the name, so the name starts at i and not behind
            // it: a":5 still gives a with 5.
            Begin(State::InName, i);
        }
    }

    void StepInName(size_t i) {
        if (text[i] != '"' && text[i] != ':') {
            return;
        }
        name = text.substr(start, i - start);
        state = State::BeforeWeight;
        // A colon also ends a name that was not closed, so "a:5 still gives a with 5, and no name
        // can contain a colon.
        if (text[i] == ':') {
            ++errors["Missing final quote"];
        } else if (name.empty()) {
            ++errors["Empty string inside"];
        }
    }

    void StepBeforeWeight(size_t i) {
        if (Text::IsDigit(text[i]) || text[i] == '-') {
            Begin(State::InWeight, i);
        } else if (text[i] != ':' && !Text::IsWhiteSpace(text[i])) {
            // The character is skipped and the wait goes on, so "a"=5 gives a with 5 and one
            // error.
            ++errors["Unsupported delimiter"];
        }
    }

    void StepInWeight(size_t i) {
        if (Text::IsDigit(text[i])) {
            return;
        }
        AddPair(i);
        state = State::BeforeName;
        if (text[i] != '"') {
            return;
        }
        if (i + 1 == text.size()) {
            ++errors["Extra quote"];
        } else {
            ++errors["Missing comma"];
            // This quote opens the next name and is not visited again, so the name has to begin
            // here. In "a":5"b":6 that keeps the pair for b.
            Begin(State::InName, i + 1);
        }
    }

    void AddPair(size_t end) {
        if (const std::optional<int32_t> weight = ParseInt(text.substr(start, end - start))) {
            pairs.push_back({name, *weight});
        } else {
            // A lone minus sign ends up here. Its name is dropped with it, and the other pairs
            // stay.
            ++errors["Invalid integer"];
        }
    }

    void ReportErrors(const std::string& uid) const {
        if (errors.empty()) {
            return;
        }
        std::string warning = Format("Formatting errors in {0} '{1}'", uid, text);
        for (const auto& [message, count] : errors) {
            warning += Format("; {0} ({1})", message, count);
        }
        Service::Logger->Warn(warning);
    }

    std::string_view text;
    State state = State::BeforeName;
    size_t start = 0;
    std::string name;
    std::vector<StrIntPair> pairs;
    OrderedMap<std::string, int32_t> errors;
};

}  // namespace

ValueObjectController::ValueObjectController() {
    Service::ValueObjectController = this;
}

const std::vector<StrIntPair>& ValueObjectController::GetStrIntPairs(const std::string& uid, const std::string& blob) {
    const auto [entry, isNew] = strIntPairLists.try_emplace(blob);
    // The key is the text alone, so a warning names the record that brought the text first.
    if (isNew) {
        entry->second = WeightedListParser(blob).Parse(uid);
    }
    return entry->second;
}

const SequencePair& ValueObjectController::GetGunSequences(const std::string& uid, const std::string& rawSequence) {
    if (rawSequence.empty()) {
        Service::Logger->Warn("Blank gunSequence in " + uid);
        return GetDefaultGunSequence();
    }
    if (const SequencePair* known = Find(sequencePairs, rawSequence)) {
        return *known;
    }

    SequencePair sequence;
    for (const std::string& piece : Text::Split(rawSequence, ',')) {
        const std::optional<int32_t> gun = ParseInt(piece);
        if (!gun) {
            Service::Logger->WarnFormat("Illegal gunSequence value in {0} '{1}'", uid, rawSequence);
            // Nothing is stored under the rejected text, and the caller shares the entry of the
            // default sequence.
            return GetDefaultGunSequence();
        }
        sequence.GunSequence.push_back(*gun);
        // For 1,2,1 the order is 1, 2, 1 and the counts are 2 for gun 1 and 1 for gun 2.
        ++sequence.Sequences[*gun];
    }
    return sequencePairs[rawSequence] = std::move(sequence);
}

const SequencePair& ValueObjectController::GetDefaultGunSequence() {
    // The text 1 is neither empty nor illegal, so the two methods call each other only once and no
    // warning needs the blank uid.
    return GetGunSequences({}, "1");
}

}  // namespace kelvos
