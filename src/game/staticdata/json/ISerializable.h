#pragma once

namespace kelvos {

class Json;
class Serializer;

// Something that travels as a JSON object. A plain value need not derive from
// this: Serializer takes anything that has a const ToJson.
class ISerializable {
public:
    virtual ~ISerializable() = default;

    // Writes the members; the caller has opened the object and will close it.
    virtual void ToJson(Serializer& serializer) const = 0;
    // Throws JsonReadError when a required member is missing or malformed.
    virtual void FromObject(const Json& obj) = 0;
};

}  // namespace kelvos
