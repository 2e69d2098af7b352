#pragma once

#include "game/core/utils/StringUtils.h"
#include "game/staticdata/json/Json.h"

namespace kelvos {

class Json;

// A new record, read from JSON.
template <class T>
T* ReadNew(const Json& obj) {
    T* record = New<T>();
    record->FromObject(obj);
    return record;
}

// A new record for each item of an array; none for anything else.
template <class T>
std::vector<Ref<T>> ReadEach(const Json& array) {
    std::vector<Ref<T>> records;
    for (const Json& item : array.Items()) {
        records.emplace_back(ReadNew<T>(item));
    }
    return records;
}

// Reads a member, if it is there, that must be a real boolean.
inline void ReadStrictBool(const Json& obj, std::string_view key, bool& target) {
    if (const Json* member = obj.Find(key)) {
        target = member->AsBool();
    }
}

// Reads a member, if it is there; anything but a string gives the empty text.
inline void ReadIfString(const Json& obj, std::string_view key, std::string& target) {
    if (const Json* member = obj.Find(key)) {
        // A number reads as its text elsewhere, not here.
        target = member->IsString() && !member->IsNumber() ? member->AsString() : std::string();
    }
}

// Reads a member, if it is there, as the name of an enumeration's member.
template <class E>
void ReadEnum(const Json& obj, std::string_view key, E& target) {
    if (const Json* member = obj.Find(key)) {
        target = StringUtils::ParseEnum<E>(member->ToText());
    }
}

// Reads a member, if it is there, as URL-escaped text.
inline void ReadUrlText(const Json& obj, std::string_view key, std::string& target) {
    if (const Json* member = obj.Find(key)) {
        target = Text::UrlUnescape(member->AsString());
    }
}

// The text of a member that must be there and be a string.
inline const std::string& RequireString(const Json& obj, std::string_view key) {
    const Json& member = obj.At(key);
    if (!member.IsString()) {
        throw JsonReadError(Concat("\"", key, "\" is not a string"));
    }
    return member.AsString();
}

}  // namespace kelvos
