/*
 * Reads and writes packed skin containers. TPackedReader walks the bytes with a moving position:
 * it reads little-endian integers and names, and inflates each zlib stream to exactly its claimed
 * size. ReadPackedEntries checks every count, length and size against fixed bounds and throws
 * EPackedSkin on any breach. ReadPacked and OpenPackedFile load the entries into a
 * TvkSkinConvertor, setting the options entry apart from the image entries. OpenPackedFile fills
 * PackedStream before ReadPacked parses it. PackFolderToBytes, PackFolder and UnpackToFolder move
 * the same layout between a folder of files and a container.
 */
#include "skin/vkSkinPack.h"

#include "skin/vkConvert.h"
#include "skin/vkFiles.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace vk {

namespace {

// The reader checks these four bytes at the start, and PackFolderToBytes writes them.
constexpr char kMagic[4] = {'V', 'K', 'p', 'f'};
const char* const kNotPacked = "Loaded data is not a packed VesperSkin file";

// Deflate expands data at most about 1032 times; an entry that claims more
// than that for the bytes left cannot be genuine.
constexpr std::int64_t kMaxInflateRatio = 1040;

// Starting output buffer of 64 KiB for Inflate, used only when the claim plus one is larger, so a
// huge claimed size allocates nothing up front.
constexpr std::size_t kFirstInflateChunk = std::size_t(64) << 10;

// A zlib inflate stream that ends with its scope.
struct TInflater : z_stream {
    // Zero-initialising the z_stream leaves zalloc, zfree and opaque null, so zlib uses its
    // default allocator. A failed init throws from the constructor, so the destructor and its
    // inflateEnd do not run.
    TInflater() : z_stream{} {
        if (inflateInit(this) != Z_OK) throw EPackedSkin("Decompression could not start");
    }
    ~TInflater() { inflateEnd(this); }
    // Copying is deleted so that one zlib stream state is never ended twice by two owners.
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;
};

class TPackedReader {
public:
    TPackedReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // `what` only names the field in the truncation message. size_ - pos_ cannot underflow,
    // because pos_ advances only after a check or by bytes zlib consumed. Example: bytes 01 02 00
    // 00 give 0x0201 = 513.
    std::int32_t ReadInt(const char* what) {
        if (size_ - pos_ < 4) throw EPackedSkin(std::string("Packed skin is truncated (") + what + ")");
        const std::uint32_t v = std::uint32_t(data_[pos_]) | (std::uint32_t(data_[pos_ + 1]) << 8) |
                                (std::uint32_t(data_[pos_ + 2]) << 16) | (std::uint32_t(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }

    // Uses the same remaining-size test as ReadInt, so an n larger than what is left throws
    // instead of reading past the end.
    std::string ReadBytes(std::size_t n, const char* what) {
        if (size_ - pos_ < n) throw EPackedSkin(std::string("Packed skin is truncated (") + what + ")");
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

    // Inflates one complete zlib stream that must give exactly `expected`
    // bytes, and leaves the position right after the stream's end. The buffer
    // grows as data actually comes out, so a size the entry only claims costs
    // nothing.
    TByteStream Inflate(std::size_t expected, const std::string& name) {
        const std::string damaged = "Packed skin entry '" + name + "' is damaged";
        TInflater z;
        z.next_in = const_cast<Bytef*>(data_ + pos_);
        // avail_in is a uInt, so the remaining input is capped before the cast.
        z.avail_in = static_cast<uInt>(std::min<std::size_t>(size_ - pos_, 0x7FFFFFFF));
        // One byte beyond the claim catches a stream that holds more than it says.
        const std::size_t limit = expected + 1;
        TByteStream out(std::min<std::size_t>(limit, kFirstInflateChunk));
        int rc = Z_OK;
        for (;;) {
            // Output resumes at total_out on every round, because resize may move the buffer and
            // next_out must be recomputed from the new data().
            z.next_out = out.data() + z.total_out;
            z.avail_out = static_cast<uInt>(out.size() - z.total_out);
            rc = inflate(&z, Z_FINISH);
            // The loop stops on stream end or a hard error, when output space was left over (so
            // the input ran out), or when the buffer already holds limit bytes. Otherwise the
            // buffer was full and doubles, capped at limit. Example: expected 200000 gives limit
            // 200001 and buffers of 65536, 131072 and 200001.
            if ((rc != Z_BUF_ERROR && rc != Z_OK) || z.avail_out != 0 || out.size() == limit) break;
            out.resize(std::min(limit, out.size() * 2));
        }
        const std::size_t consumed = z.total_in;
        const std::size_t produced = z.total_out;
        if (rc != Z_STREAM_END) {
            // Input is exhausted while output room is left, so the container ends inside this
            // stream.
            if (rc == Z_BUF_ERROR && z.avail_in == 0 && produced < limit)
                throw EPackedSkin("Packed skin is truncated (entry '" + name + "')");
            // Filling all expected+1 bytes proves the stream holds more than its entry claimed.
            if (produced == limit)
                throw EPackedSkin(damaged + ": it holds more than " + std::to_string(expected) + " bytes");
            throw EPackedSkin(damaged);
        }
        // A stream that ends below its claimed size counts as damaged too.
        if (produced != expected) throw EPackedSkin(damaged + ": it holds " + std::to_string(produced) +
                                                    " bytes, not " + std::to_string(expected));
        out.resize(produced);
        // Advancing by what zlib consumed puts the next entry's header right after this stream's
        // end.
        pos_ += consumed;
        return out;
    }

    std::size_t Remaining() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The options entry is recognised by this name in any ASCII case.
bool IsOptionsName(std::string_view name) { return SameTextAscii(name, "Options.dat"); }

// At least one character must precede the extension, so a name that is just ".bmp" does not match.
bool HasExtension(std::string_view name, std::string_view ext) {
    return name.size() > ext.size() && SameTextAscii(name.substr(name.size() - ext.size()), ext);
}

// Appends v as four little-endian bytes, mirroring ReadInt.
void PutInt(TByteStream& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(u >> (8 * i)));
}

} // namespace

// Also drops the packed bytes and resets the count to 0.
void TvkSkinConvertor::Clear() {
    while (!Entries.empty()) Entries.pop_back();
    OptionsText.clear();
    HasOptions = false;
    PackedStream.clear();
    EntryCount = 0;
}

// A linear search in file order, so when names repeat the first case-insensitive match wins.
const TvkImageItem* TvkSkinConvertor::FindEntry(std::string_view name) const {
    for (const auto& e : Entries)
        if (SameTextAscii(e.EntryName, name)) return &e;
    return nullptr;
}

std::vector<TvkPackedEntry> ReadPackedEntries(const std::uint8_t* data, std::size_t size) {
    if (size < 4 || std::memcmp(data, kMagic, 4) != 0) throw EPackedSkin(kNotPacked);
    TPackedReader in(data + 4, size - 4);
    const std::int32_t count = in.ReadInt("entry count");
    if (count < 0 || count > kMaxPackedEntries)
        throw EPackedSkin("Packed skin claims " + std::to_string(count) + " entries");
    std::vector<TvkPackedEntry> entries;
    // The reserve is capped at 64, so a large but valid claimed count allocates little before
    // entries actually parse.
    entries.reserve(std::size_t(std::min(count, 64)));
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t length = in.ReadInt("name length");
        if (length < 0 || length > kMaxPackedNameLength)
            throw EPackedSkin("Packed skin entry " + std::to_string(i + 1) + " has a name of " +
                              std::to_string(length) + " bytes");
        std::string name = in.ReadBytes(std::size_t(length), "entry name");
        const std::int32_t s = in.ReadInt("entry size");
        // Claimed sizes are summed in 64 bits, so up to 4096 int32 sizes cannot overflow. A
        // negative s is rejected by the next test.
        total += s;
        // The last test rejects a claim that the remaining bytes could not reach even at
        // kMaxInflateRatio. Example: 10 bytes left allow at most 10*1040+64 = 10464.
        if (s < 0 || s > kMaxPackedEntryBytes || total > kMaxPackedTotalBytes ||
            s > std::int64_t(in.Remaining()) * kMaxInflateRatio + 64)
            throw EPackedSkin("Packed skin entry '" + name + "' claims " + std::to_string(s) + " bytes");
        TByteStream bytes = in.Inflate(std::size_t(s), name);
        entries.push_back(TvkPackedEntry{std::move(name), std::move(bytes)});
    }
    return entries;
}

void ReadPacked(TvkSkinConvertor& conv) {
    std::vector<TvkPackedEntry> entries;
    // Parsing goes into a local vector first. A parse failure clears conv and rethrows, and
    // success replaces all earlier entries and options.
    try {
        entries = ReadPackedEntries(conv.PackedStream.data(), conv.PackedStream.size());
    } catch (const EPackedSkin&) {
        conv.Clear();
        throw;
    }
    conv.Entries.clear();
    conv.HasOptions = false;
    conv.OptionsText.clear();
    // EntryCount is the number of entries, options entry included, minus one, so an empty
    // container gives -1.
    conv.EntryCount = int(entries.size()) - 1;
    for (auto& e : entries) {
        // Each options entry overwrites OptionsText, so the last one stays.
        if (IsOptionsName(e.Name)) {
            conv.OptionsText = std::move(e.Data);
            conv.HasOptions = true;
        } else {
            const bool bmp = HasExtension(e.Name, ".bmp");
            conv.Entries.push_back(TvkImageItem{std::move(e.Name), bmp, std::move(e.Data)});
        }
    }
}

bool OpenPackedFile(const std::filesystem::path& file, TvkSkinConvertor& conv, bool freePacked) {
    // Returns false only when ReadFileBytes yields nothing, before conv is touched. Parse errors
    // propagate from ReadPacked.
    auto bytes = ReadFileBytes(file, kMaxPackedFileBytes);
    if (!bytes) return false;
    conv.Clear();
    conv.PackedStream = std::move(*bytes);
    ReadPacked(conv);
    // Swapping with an empty vector releases the capacity, which clear() would keep.
    if (freePacked) TByteStream().swap(conv.PackedStream);
    return true;
}

TByteStream PackFolderToBytes(const std::filesystem::path& folder) {
    // Files are grouped by extension in kPatterns order, each group is sorted by upper-cased name,
    // and then the header and entries are written.
    std::vector<std::vector<std::filesystem::path>> groups(4);
    static constexpr std::string_view kPatterns[4] = {".dat", ".bmp", ".png", ".jpg"};
    std::error_code ec;
    // An iteration error ends the loop quietly through ec, and the files found so far are still
    // packed.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = PathToUtf8(it->path().filename());
        // Skips names that start with a dot and paths for which FileExists is false.
        if (name.empty() || name[0] == '.' || !FileExists(it->path())) continue;
        for (int g = 0; g < 4; ++g)
            if (HasExtension(name, kPatterns[g])) groups[std::size_t(g)].push_back(it->path());
    }
    TByteStream out;
    std::int32_t count = 0;
    for (auto& g : groups) {
        std::sort(g.begin(), g.end(), [](const auto& a, const auto& b) {
            return UpperCase(PathToUtf8(a.filename())) < UpperCase(PathToUtf8(b.filename()));
        });
        count += std::int32_t(g.size());
    }
    // An empty result, with no magic at all, is what tells PackFolder to write nothing.
    if (count == 0) return out;
    out.insert(out.end(), kMagic, kMagic + 4);
    PutInt(out, count);
    for (const auto& g : groups)
        for (const auto& path : g) {
            const std::string name = PathToUtf8(path.filename());
            auto bytes = ReadFileBytes(path, std::size_t(kMaxPackedEntryBytes));
            if (!bytes) throw EFileError("Cannot read " + PathToUtf8(path));
            PutInt(out, std::int32_t(name.size()));
            out.insert(out.end(), name.begin(), name.end());
            PutInt(out, std::int32_t(bytes->size()));
            // compressBound gives the worst-case size. compress2 sets packedSize to the real
            // length, and only that many bytes are appended.
            uLongf packedSize = compressBound(uLong(bytes->size()));
            TByteStream packed(packedSize);
            if (compress2(packed.data(), &packedSize, bytes->data(), uLong(bytes->size()), Z_DEFAULT_COMPRESSION) !=
                Z_OK)
                throw EPackedSkin("Compression of " + name + " failed");
            out.insert(out.end(), packed.begin(), packed.begin() + std::ptrdiff_t(packedSize));
        }
    return out;
}

int PackFolder(const std::filesystem::path& folder, const std::filesystem::path& target) {
    const TByteStream bytes = PackFolderToBytes(folder);
    if (bytes.empty()) return 0;
    WriteFileBytes(target, bytes.data(), bytes.size());
    // Reads the entry count back from bytes 4..7, which PutInt wrote right after the four magic
    // bytes.
    return static_cast<int>(bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (bytes[7] << 24));
}

int UnpackToFolder(const std::filesystem::path& packedFile, const std::filesystem::path& folder) {
    auto bytes = ReadFileBytes(packedFile, kMaxPackedFileBytes);
    if (!bytes) throw EFileError("Cannot read " + PathToUtf8(packedFile));
    // This magic check runs first so the message can name the file, instead of the generic one
    // from ReadPackedEntries.
    if (bytes->size() < 4 || std::memcmp(bytes->data(), kMagic, 4) != 0)
        throw EPackedSkin(PathToUtf8(packedFile) + " is not packed VesperSkin file");
    const auto entries = ReadPackedEntries(bytes->data(), bytes->size());
    // Every name is checked before the folder is created or any file is written, so one bad name
    // leaves the disk unchanged.
    for (const auto& e : entries)
        if (!IsBareFileName(e.Name))
            throw EPackedSkin("Packed skin entry '" + e.Name + "' is not a plain file name; nothing was unpacked");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!FolderExists(folder)) throw EFileError("Cannot create folder " + PathToUtf8(folder));
    for (const auto& e : entries) {
        const auto path = folder / Utf8Path(e.Name);
        // An existing file of that name is removed first (errors ignored through ec) and then
        // written fresh.
        std::filesystem::remove(path, ec);
        WriteFileBytes(path, e.Data.data(), e.Data.size());
    }
    return int(entries.size());
}

} // namespace vk
