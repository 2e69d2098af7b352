#pragma once

namespace kelvos {

// Writes one JSON object by chained calls, members in call order and without
// blanks:
//
//     Serializer::Start().AddString("uid", uid).AddInt("x", x).End().ToString()
//
// An "object" is anything with a const ToJson(Serializer&), held by value,
// pointer or Ref. Objects and collections that are passed through an empty
// pointer or optional are written as null.
class Serializer {
public:
    static Serializer Start();
    Serializer& End();
    std::string ToString() const { return text; }

    // The whole JSON text of one object.
    template <class T>
    static std::string Write(const T& object) {
        Serializer serializer;
        serializer.WriteObject(object);
        return std::move(serializer.text);
    }

    Serializer& AddString(std::string_view key, std::string_view value);
    // Null when there is no text.
    Serializer& AddOptionalString(std::string_view key, const std::optional<std::string>& value);
    // Null when the text is empty.
    Serializer& AddStringOrNull(std::string_view key, std::string_view value);
    Serializer& AddNull(std::string_view key) { return Add(key, "null"); }
    Serializer& AddBool(std::string_view key, bool value);
    Serializer& AddInt(std::string_view key, int32_t value) { return AddLong(key, value); }
    Serializer& AddUInt(std::string_view key, uint32_t value) { return AddLong(key, value); }
    Serializer& AddLong(std::string_view key, int64_t value);
    Serializer& AddFloat(std::string_view key, float value);
    Serializer& AddDouble(std::string_view key, double value);
    // Embeds text that is JSON already.
    Serializer& Add(std::string_view key, std::string_view json);

    template <class T>
    Serializer& AddObject(std::string_view key, const T& object) {
        BeginMember(key);
        WriteObject(object);
        return *this;
    }

    // A nested object whose members `writeMembers()` adds to this serializer.
    template <class WriteMembers>
    Serializer& AddNested(std::string_view key, WriteMembers writeMembers) {
        BeginMember(key);
        Open();
        writeMembers();
        return End();
    }

    template <class Map>
    Serializer& AddDictionaryOfStrings(std::string_view key, const Map& values) {
        return AddDictionary(key, values, [this](const auto& value) { AppendQuoted(text, value); });
    }

    template <class Map>
    Serializer& AddDictionaryOfInts(std::string_view key, const Map& values) {
        return AddDictionary(key, values, [this](int64_t value) { WriteInteger(value); });
    }

    template <class Map>
    Serializer& AddDictionaryOfObjects(std::string_view key, const Map& values) {
        return AddDictionary(key, values, [this](const auto& value) { this->WriteObject(value); });
    }

    template <class List>
    Serializer& AddArrayOfStrings(std::string_view key, const List& values) {
        return AddArray(key, values, [this](const auto& value) { AppendQuoted(text, value); });
    }

    template <class List>
    Serializer& AddArrayOfInts(std::string_view key, const List& values) {
        return AddArray(key, values, [this](int64_t value) { WriteInteger(value); });
    }

    template <class List>
    Serializer& AddArrayOfObjects(std::string_view key, const List& values) {
        return AddArray(key, values, [this](const auto& value) { this->WriteObject(value); });
    }

    // Only the quote, the backslash and \b \t \n \f \r are escaped; the server
    // takes the rest raw.
    static void AppendQuoted(std::string& target, std::string_view value);

private:
    Serializer() = default;

    void Open();
    void BeginMember(std::string_view key);
    void WriteInteger(int64_t value);

    template <class T>
    void WriteObject(const T& object) {
        if constexpr (requires { object.ToJson(*this); }) {
            Open();
            object.ToJson(*this);
            End();
        } else if (object) {
            WriteObject(*object);
        } else {
            text += "null";
        }
    }

    template <class Map, class WriteValue>
    Serializer& AddDictionary(std::string_view key, const Map& values, WriteValue writeValue) {
        if constexpr (requires { values.begin(); }) {
            return AddNested(key, [&] {
                for (const auto& [name, value] : values) {
                    BeginMember(name);
                    writeValue(value);
                }
            });
        } else {
            return values ? AddDictionary(key, *values, writeValue) : AddNull(key);
        }
    }

    template <class List, class WriteValue>
    Serializer& AddArray(std::string_view key, const List& values, WriteValue writeValue) {
        if constexpr (requires { values.begin(); }) {
            BeginMember(key);
            text += '[';
            for (const char* separator = ""; const auto& value : values) {
                text += std::exchange(separator, ",");
                writeValue(value);
            }
            text += ']';
            return *this;
        } else {
            return values ? AddArray(key, *values, writeValue) : AddNull(key);
        }
    }

    std::string text;
    // The innermost open object has no member yet.
    bool first = true;
};

}  // namespace kelvos
