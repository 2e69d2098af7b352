#include "runtime/engine/assets/BundleFormat.h"

#include <zlib.h>
#include <bit>
#include <cstring>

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

// The unpacked body, whole in memory.
class MemorySource {
public:
    explicit MemorySource(std::string_view bytes) : rest(bytes) {}

    bool CanRead(size_t size) const { return size <= rest.size(); }
    bool IsAtEnd() { return rest.empty(); }

    bool Read(void* to, size_t size) {
        if (!CanRead(size)) {
            return false;
        }
        std::memcpy(to, rest.data(), size);
        rest.remove_prefix(size);
        return true;
    }

private:
    std::string_view rest;
};

// The unpacked body as it is inflated, so that it never lies in memory whole beside what is read from it. Small
// reads come from a window; a long text is inflated straight into its place.
class InflatingSource {
public:
    InflatingSource(z_stream& z, std::string_view packed, size_t bodySize) : z(z), bodySize(bodySize), left(bodySize) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        z.avail_in = static_cast<uInt>(std::min<size_t>(packed.size(), std::numeric_limits<uInt>::max()));
        window = std::make_unique_for_overwrite<char[]>(WINDOW_SIZE);
    }

    // What the header promised bounds every read, so a damaged length allocates nothing.
    bool CanRead(size_t size) const { return size <= left; }

    bool Read(void* to, size_t size) {
        if (!CanRead(size)) {
            return false;
        }
        left -= size;
        auto* out = static_cast<char*>(to);
        while (size > 0) {
            if (windowStart == windowEnd) {
                if (size >= WINDOW_SIZE) {
                    return Inflate(out, size);
                }
                const size_t refill = std::min<size_t>(WINDOW_SIZE, bodySize - z.total_out);
                if (refill == 0 || !Inflate(window.get(), refill)) {
                    return false;
                }
                windowStart = 0;
                windowEnd = refill;
            }
            const size_t taken = std::min(size, windowEnd - windowStart);
            std::memcpy(out, window.get() + windowStart, taken);
            windowStart += taken;
            out += taken;
            size -= taken;
        }
        return true;
    }

    // Everything promised was read, and the stream ends there with its checksum right.
    bool IsAtEnd() {
        if (left > 0 || windowStart != windowEnd) {
            return false;
        }
        if (!ended) {
            char extra = 0;
            z.next_out = reinterpret_cast<Bytef*>(&extra);
            z.avail_out = 1;
            ended = inflate(&z, Z_NO_FLUSH) == Z_STREAM_END && z.avail_out == 1;
            if (!ended) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr size_t WINDOW_SIZE = 64 << 10;

    // Exactly `size` bytes, or false.
    bool Inflate(char* to, size_t size) {
        z.next_out = reinterpret_cast<Bytef*>(to);
        z.avail_out = static_cast<uInt>(size);
        while (z.avail_out > 0 && !ended) {
            const int result = inflate(&z, Z_NO_FLUSH);
            ended = result == Z_STREAM_END;
            if (result != Z_OK && !ended) {
                // Also when the file ends early: zlib can then make no progress.
                return false;
            }
        }
        return z.avail_out == 0;
    }

    z_stream& z;
    size_t bodySize;
    size_t left;  // Of what the header promised, the bytes not yet read.
    std::unique_ptr<char[]> window;
    size_t windowStart = 0;
    size_t windowEnd = 0;
    bool ended = false;
};

// After the first fault every read gives an empty value, so callers check once, at the end.
template <class Source>
class BundleDecoder {
public:
    explicit BundleDecoder(Source& source) : source(source) {}

    bool IsCleanlyFinished() { return !failed && source.IsAtEnd(); }

    template <class T>
    T ReadNumber() {
        T value{};
        failed = failed || !source.Read(&value, sizeof(T));
        return value;
    }

    std::string ReadText() {
        const auto size = ReadNumber<uint32_t>();
        failed = failed || !source.CanRead(size);
        if (failed) {
            return {};
        }
        std::string text(size, '\0');
        failed = !source.Read(text.data(), size);
        return text;
    }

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

    BundleContents ReadContents() {
        BundleContents contents;
        contents.name = ReadText();
        contents.mainAsset = ReadText();
        contents.entries = ReadList([this] {
            std::string name = ReadText();
            std::string type = ReadText();
            return BundleEntry{std::move(name), std::move(type), ReadBag(0)};
        });
        return contents;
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
        const size_t size = size_t{ReadNumber<uint32_t>()} * sizeof(float);
        failed = failed || !source.CanRead(size);
        if (failed) {
            return {};
        }
        PropertyBag::Numbers numbers(size / sizeof(float));
        failed = !source.Read(numbers.data(), size);
        return numbers;
    }

    Source& source;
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
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + BUNDLE_MAGIC.size(), sizeof(size));
    if (size > MAX_UNPACKED_SIZE || inflateInit(&stream->z) != Z_OK) {
        done = true;
        return;
    }
    stream->open = true;
    packed = bytes.substr(BUNDLE_HEADER_SIZE);
    bodySize = size;
}

BundleUnpacker::~BundleUnpacker() = default;

// The stream's own checksum is what catches damage, and the unpacked size must be the one the header gave.
bool BundleUnpacker::Advance(size_t sliceBytes) {
    if (done) {
        return true;
    }
    z_stream& z = stream->z;
    if (!body && sliceBytes >= bodySize) {
        // All at once: the contents are read as the stream is inflated, and the body is never kept whole.
        InflatingSource source(z, packed, bodySize);
        BundleDecoder decoder(source);
        BundleContents read = decoder.ReadContents();
        if (decoder.IsCleanlyFinished()) {
            contents = std::move(read);
        }
        Finish();
        return true;
    }
    if (!body) {
        // Not cleared first: unpacking writes every byte, and clearing tens of megabytes costs as much as a slice.
        body = std::make_unique_for_overwrite<char[]>(bodySize);
    }
    const size_t written = z.total_out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data())) + z.total_in;
    z.avail_in = static_cast<uInt>(std::min<size_t>(packed.size() - z.total_in, std::numeric_limits<uInt>::max()));
    z.next_out = reinterpret_cast<Bytef*>(body.get()) + written;
    z.avail_out = static_cast<uInt>(std::min(std::max<size_t>(sliceBytes, 1), bodySize - written));
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
        if (z.total_out == bodySize) {
            MemorySource source(std::string_view(body.get(), bodySize));
            BundleDecoder decoder(source);
            BundleContents read = decoder.ReadContents();
            if (decoder.IsCleanlyFinished()) {
                contents = std::move(read);
            }
        }
        Finish();
    } else if (result != Z_OK) {
        // Also when the file ends early or holds more than it said: zlib can then make no progress.
        Finish();
    }
    return done;
}

void BundleUnpacker::Finish() {
    done = true;
    body.reset();
    inflateEnd(&stream->z);
    stream->open = false;
}

std::optional<BundleContents> BundleUnpacker::Take() {
    return done ? std::move(contents) : std::nullopt;
}

}  // namespace kelvos::engine
