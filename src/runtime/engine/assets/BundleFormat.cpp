#include "runtime/engine/assets/BundleFormat.h"

#include <zlib.h>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvos::engine {

namespace {

// Numbers are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view BUNDLE_MAGIC = "KVB1";
constexpr size_t BUNDLE_HEADER_SIZE = BUNDLE_MAGIC.size() + sizeof(uint32_t);
// What a damaged or hostile file may make us allocate, and how deep it may make us recurse.
constexpr uint32_t MAX_UNPACKED_SIZE = 256 << 20;
constexpr int32_t MAX_BAG_DEPTH = 128;
constexpr uint32_t MAX_RESERVED_ENTRIES = 64;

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

#if defined(__SSE2__)
// The checksum of a zlib stream, 32 bytes at a time: each byte adds itself to the first sum, and the second sum
// adds the first after every byte, so within a block the second gains 32 times the first at its start plus each
// byte weighted by how many steps are left. The library's own takes one byte after another, and took a third as
// long as the inflating.
uint32_t Adler32(uint32_t checksum, const unsigned char* data, size_t size) {
    constexpr uint32_t MODULUS = 65521;
    constexpr size_t BLOCK = 32;
    // The longest run whose sums cannot pass 32 bits before they are reduced.
    constexpr size_t MAX_RUN = 5552 / BLOCK * BLOCK;
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights[4] = {_mm_setr_epi16(32, 31, 30, 29, 28, 27, 26, 25),
                                _mm_setr_epi16(24, 23, 22, 21, 20, 19, 18, 17),
                                _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9), _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1)};
    const auto total = [](__m128i lanes) {
        alignas(16) uint32_t each[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(each), lanes);
        return each[0] + each[1] + each[2] + each[3];
    };
    uint32_t first = checksum & 0xFFFF;
    uint32_t second = checksum >> 16;
    while (size > 0) {
        size_t run = std::min(size, MAX_RUN);
        size -= run;
        const size_t blocks = run / BLOCK;
        run -= blocks * BLOCK;
        __m128i sums = zero;        // Of the bytes so far in this run.
        __m128i sumsBefore = zero;  // Of `sums` at the start of each block.
        __m128i weighted = zero;
        for (size_t block = 0; block < blocks; block++, data += BLOCK) {
            const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
            const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16));
            sumsBefore = _mm_add_epi32(sumsBefore, sums);
            sums = _mm_add_epi32(sums, _mm_add_epi32(_mm_sad_epu8(low, zero), _mm_sad_epu8(high, zero)));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(low, zero), weights[0]));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), weights[1]));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), weights[2]));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(high, zero), weights[3]));
        }
        second += static_cast<uint32_t>(blocks * BLOCK) * first + total(sumsBefore) * BLOCK + total(weighted);
        first += total(sums);
        for (; run > 0; run--) {
            first += *data++;
            second += first;
        }
        first %= MODULUS;
        second %= MODULUS;
    }
    return second << 16 | first;
}
#else
uint32_t Adler32(uint32_t checksum, const unsigned char* data, size_t size) {
    return static_cast<uint32_t>(adler32_z(checksum, data, size));
}
#endif

}  // namespace

// A zlib stream: its two bytes of header, the deflated data, which zlib inflates, and the checksum of what they
// inflate to, which is computed here.
class BundleInflater {
public:
    BundleInflater() = default;
    BundleInflater(const BundleInflater&) = delete;
    BundleInflater& operator=(const BundleInflater&) = delete;
    ~BundleInflater() { Close(); }

    // False unless the header is that of deflated data without a preset dictionary.
    bool Open(std::string_view stream) {
        if (stream.size() < 2) {
            return false;
        }
        const auto method = static_cast<uint8_t>(stream[0]);
        const auto flags = static_cast<uint8_t>(stream[1]);
        const bool deflated = (method & 0x0F) == Z_DEFLATED && method >> 4 <= MAX_WBITS - 8 &&
                              (method << 8 | flags) % 31 == 0 && (flags & 0x20) == 0;
        if (!deflated || inflateInit2(&z, -MAX_WBITS) != Z_OK) {
            return false;
        }
        open = true;
        data = stream.substr(2);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = static_cast<uInt>(std::min<size_t>(data.size(), std::numeric_limits<uInt>::max()));
        return true;
    }

    // As zlib's inflate, into what `z` names for its output.
    int Inflate() {
        const Bytef* from = z.next_out;
        const int result = inflate(&z, Z_NO_FLUSH);
        checksum = Adler32(checksum, from, static_cast<size_t>(z.next_out - from));
        return result;
    }

    // Once the data has ended: whether the checksum after it is that of what it inflated to.
    bool ChecksumMatches() const {
        const size_t end = std::min<size_t>(z.total_in, data.size());
        if (data.size() - end < sizeof(uint32_t)) {
            return false;
        }
        uint32_t written = 0;
        for (size_t i = end; i < end + sizeof(uint32_t); i++) {
            written = written << 8 | static_cast<uint8_t>(data[i]);
        }
        return written == checksum;
    }

    void Close() {
        if (std::exchange(open, false)) {
            inflateEnd(&z);
        }
    }

    z_stream z{};

private:
    std::string_view data;
    uint32_t checksum = 1;
    bool open = false;
};

namespace {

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
        // An empty list has no storage to copy into.
        if (size > 0) {
            std::memcpy(to, rest.data(), size);
        }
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
    InflatingSource(BundleInflater& inflater, size_t bodySize)
        : inflater(inflater), z(inflater.z), bodySize(bodySize), left(bodySize) {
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
            ended = inflater.Inflate() == Z_STREAM_END && z.avail_out == 1;
            if (!ended) {
                return false;
            }
        }
        return inflater.ChecksumMatches();
    }

private:
    static constexpr size_t WINDOW_SIZE = 64 << 10;

    // Exactly `size` bytes, or false.
    bool Inflate(char* to, size_t size) {
        z.next_out = reinterpret_cast<Bytef*>(to);
        z.avail_out = static_cast<uInt>(size);
        while (z.avail_out > 0 && !ended) {
            const int result = inflater.Inflate();
            ended = result == Z_STREAM_END;
            if (result != Z_OK && !ended) {
                // Also when the file ends early: zlib can then make no progress.
                return false;
            }
        }
        return z.avail_out == 0;
    }

    BundleInflater& inflater;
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
        const auto count = ReadNumber<uint32_t>();
        // Room for the keys at once, but no more than a few on the word of a count that may be damaged.
        bag.Reserve(std::min<uint32_t>(count, MAX_RESERVED_ENTRIES));
        for (uint32_t left = count; left > 0 && !failed; left--) {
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

struct BundleUnpacker::Stream final : BundleInflater {};

BundleUnpacker::BundleUnpacker(std::string_view bytes) : stream(std::make_unique<Stream>()) {
    if (bytes.size() < BUNDLE_HEADER_SIZE || !bytes.starts_with(BUNDLE_MAGIC)) {
        done = true;
        return;
    }
    uint32_t size = 0;
    std::memcpy(&size, bytes.data() + BUNDLE_MAGIC.size(), sizeof(size));
    if (size > MAX_UNPACKED_SIZE || !stream->Open(bytes.substr(BUNDLE_HEADER_SIZE))) {
        done = true;
        return;
    }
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
        InflatingSource source(*stream, bodySize);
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
    z.next_out = reinterpret_cast<Bytef*>(body.get()) + written;
    z.avail_out = static_cast<uInt>(std::min(std::max<size_t>(sliceBytes, 1), bodySize - written));
    const int result = stream->Inflate();
    if (result == Z_STREAM_END) {
        if (z.total_out == bodySize && stream->ChecksumMatches()) {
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
    stream->Close();
}

std::optional<BundleContents> BundleUnpacker::Take() {
    return done ? std::move(contents) : std::nullopt;
}

}  // namespace kelvos::engine
