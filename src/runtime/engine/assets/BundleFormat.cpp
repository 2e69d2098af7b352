#include "runtime/engine/assets/BundleFormat.h"

#include <zlib.h>
#include <bit>

namespace kelvos::engine {

namespace {

// Numbers are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view BUNDLE_MAGIC = "KVB1";
constexpr size_t BUNDLE_HEADER_SIZE = BUNDLE_MAGIC.size() + sizeof(uint32_t);
// What a damaged or hostile file may make us allocate, and how deep it may make us recurse.
constexpr uint32_t MAX_UNPACKED_SIZE = 256 << 20;
constexpr int32_t MAX_BAG_DEPTH = 128;

// Every list and text is written as a 32-bit count and then its items; a value as its kind and then itself.
class BundleEncoder {
public:
    void Write(uint32_t count) { WriteRaw(&count, sizeof(count)); }
    void Write(double number) { WriteRaw(&number, sizeof(number)); }

    void Write(const std::string& text) {
        Write(static_cast<uint32_t>(text.size()));
        bytes += text;
    }

    void Write(const PropertyBag::Numbers& numbers) {
        Write(static_cast<uint32_t>(numbers.size()));
        WriteRaw(numbers.data(), numbers.size() * sizeof(float));
    }

    template <class T>
    void Write(const std::vector<T>& items) {
        Write(static_cast<uint32_t>(items.size()));
        for (const T& item : items) {
            Write(item);
        }
    }

    void Write(const PropertyBag& bag) { Write(bag.Entries()); }

    void Write(const PropertyBag::Entry& entry) {
        Write(entry.key);
        bytes += static_cast<char>(entry.value.index());
        std::visit([this](const auto& value) { Write(value); }, entry.value);
    }

    void Write(const BundleEntry& entry) {
        Write(entry.name);
        Write(entry.type);
        Write(entry.properties);
    }

    std::string bytes;

private:
    void WriteRaw(const void* data, size_t size) { bytes.append(static_cast<const char*>(data), size); }
};

// After the first fault every read gives an empty value, so callers check once, at the end.
class BundleDecoder {
public:
    explicit BundleDecoder(std::string_view bytes) : rest(bytes) {}

    bool IsCleanlyFinished() const { return !failed && rest.empty(); }

    template <class T>
    T ReadNumber() {
        T value{};
        const std::string_view raw = Take(sizeof(T));
        std::ranges::copy(raw, reinterpret_cast<char*>(&value));
        return value;
    }

    std::string ReadText() { return std::string(Take(ReadNumber<uint32_t>())); }

    template <class ReadItem>
    auto ReadList(ReadItem readItem) {
        std::vector<decltype(readItem())> items;
        for (uint32_t left = ReadNumber<uint32_t>(); left > 0 && !failed; left--) {
            items.push_back(readItem());
        }
        return items;
    }

    PropertyBag ReadBag(int32_t depth) {
        failed = failed || depth > MAX_BAG_DEPTH;
        PropertyBag bag;
        for (uint32_t left = ReadNumber<uint32_t>(); left > 0 && !failed; left--) {
            const std::string key = ReadText();
            bag.SetValue(key, ReadValue(depth));
        }
        return bag;
    }

private:
    enum class Kind : uint8_t { Number, Text, Numbers, Texts, Bags };

    PropertyBag::Value ReadValue(int32_t depth) {
        switch (ReadNumber<Kind>()) {
            case Kind::Number:
                return ReadNumber<double>();
            case Kind::Text:
                return ReadText();
            case Kind::Numbers:
                return ReadNumbers();
            case Kind::Texts:
                return ReadList([this] { return ReadText(); });
            case Kind::Bags:
                return ReadList([this, depth] { return ReadBag(depth + 1); });
        }
        failed = true;
        return {};
    }

    PropertyBag::Numbers ReadNumbers() {
        const std::string_view raw = Take(size_t{ReadNumber<uint32_t>()} * sizeof(float));
        PropertyBag::Numbers numbers(raw.size() / sizeof(float));
        std::copy_n(raw.data(), raw.size(), reinterpret_cast<char*>(numbers.data()));
        return numbers;
    }

    std::string_view Take(size_t size) {
        failed = failed || size > rest.size();
        if (failed) {
            return {};
        }
        const std::string_view taken = rest.substr(0, size);
        rest.remove_prefix(size);
        return taken;
    }

    std::string_view rest;
    bool failed = false;
};

std::string Deflate(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    const auto* source = reinterpret_cast<const Bytef*>(bytes.data());
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, source, bytes.size(), Z_BEST_SPEED) != Z_OK) {
        throw std::runtime_error("Could not compress a bundle");
    }
    packed.resize(size);
    return packed;
}

// The stream's own checksum is what catches damage.
std::optional<std::string> Inflate(std::string_view packed, uint32_t expectedSize) {
    std::string bytes(expectedSize, '\0');
    uLongf size = expectedSize;
    const auto* source = reinterpret_cast<const Bytef*>(packed.data());
    if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size, source, packed.size()) != Z_OK ||
        size != expectedSize) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

void BundleContents::Add(std::string assetName, std::string type, PropertyBag properties) {
    entries.push_back({std::move(assetName), std::move(type), std::move(properties)});
}

void BundleContents::AddBytes(std::string assetName, std::string bytes) {
    PropertyBag properties;
    properties.Set("data", std::move(bytes));
    Add(std::move(assetName), "bytes", std::move(properties));
}

std::string BundleContents::Encode() const {
    BundleEncoder body;
    body.Write(name);
    body.Write(mainAsset);
    body.Write(entries);

    BundleEncoder header;
    header.bytes = BUNDLE_MAGIC;
    header.Write(static_cast<uint32_t>(body.bytes.size()));
    return header.bytes + Deflate(body.bytes);
}

std::optional<BundleContents> BundleContents::Decode(std::string_view bytes) {
    if (bytes.size() < BUNDLE_HEADER_SIZE || !bytes.starts_with(BUNDLE_MAGIC)) {
        return std::nullopt;
    }
    const auto size = BundleDecoder(bytes.substr(BUNDLE_MAGIC.size())).ReadNumber<uint32_t>();
    if (size > MAX_UNPACKED_SIZE) {
        return std::nullopt;
    }
    const std::optional<std::string> body = Inflate(bytes.substr(BUNDLE_HEADER_SIZE), size);
    if (!body) {
        return std::nullopt;
    }

    BundleDecoder decoder(*body);
    BundleContents contents;
    contents.name = decoder.ReadText();
    contents.mainAsset = decoder.ReadText();
    contents.entries =
        decoder.ReadList([&] { return BundleEntry{decoder.ReadText(), decoder.ReadText(), decoder.ReadBag(0)}; });
    return decoder.IsCleanlyFinished() ? std::optional(std::move(contents)) : std::nullopt;
}

}  // namespace kelvos::engine
