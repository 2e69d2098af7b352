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
    BundleUnpacker unpacker(bytes);
    unpacker.Advance(MAX_UNPACKED_SIZE);
    return unpacker.Take();
}

struct BundleUnpacker::Stream {
    z_stream z{};
    bool open = false;

    ~Stream() {
        if (open) {
            inflateEnd(&z);
        }
    }
};

BundleUnpacker::BundleUnpacker(std::string_view bytes) : stream(std::make_unique<Stream>()) {
    if (bytes.size() < BUNDLE_HEADER_SIZE || !bytes.starts_with(BUNDLE_MAGIC)) {
        done = true;
        return;
    }
    const auto size = BundleDecoder(bytes.substr(BUNDLE_MAGIC.size())).ReadNumber<uint32_t>();
    if (size > MAX_UNPACKED_SIZE || inflateInit(&stream->z) != Z_OK) {
        done = true;
        return;
    }
    stream->open = true;
    packed = bytes.substr(BUNDLE_HEADER_SIZE);
    body = std::make_unique_for_overwrite<char[]>(size);
    bodySize = size;
}

BundleUnpacker::~BundleUnpacker() = default;

// The stream's own checksum is what catches damage, and the unpacked size must be the one the header gave.
bool BundleUnpacker::Advance(size_t sliceBytes) {
    if (done) {
        return true;
    }
    z_stream& z = stream->z;
    const size_t written = z.total_out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data())) + z.total_in;
    z.avail_in = static_cast<uInt>(std::min<size_t>(packed.size() - z.total_in, std::numeric_limits<uInt>::max()));
    z.next_out = reinterpret_cast<Bytef*>(body.get()) + written;
    z.avail_out = static_cast<uInt>(std::min(std::max<size_t>(sliceBytes, 1), bodySize - written));
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
        sound = z.total_out == bodySize;
        done = true;
    } else if (result != Z_OK) {
        // Also when the file ends early or holds more than it said: zlib can then make no progress.
        done = true;
    }
    if (done) {
        inflateEnd(&z);
        stream->open = false;
    }
    return done;
}

std::optional<BundleContents> BundleUnpacker::Take() {
    if (!done || !sound) {
        return std::nullopt;
    }
    BundleDecoder decoder(std::string_view(body.get(), bodySize));
    BundleContents contents;
    contents.name = decoder.ReadText();
    contents.mainAsset = decoder.ReadText();
    contents.entries =
        decoder.ReadList([&] { return BundleEntry{decoder.ReadText(), decoder.ReadText(), decoder.ReadBag(0)}; });
    body.reset();
    return decoder.IsCleanlyFinished() ? std::optional(std::move(contents)) : std::nullopt;
}

}  // namespace kelvos::engine
