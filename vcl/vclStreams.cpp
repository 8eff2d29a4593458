/*
 * Implements byte streams on a common interface. TStream builds exact reads and writes, size
 * queries and copying from the virtual Read, Write and Seek. Three kinds supply those: a growable
 * in-memory buffer, a file handle and a read-only module resource. Read and Write return how many
 * bytes moved and may return fewer; ReadBuffer and WriteBuffer turn a short transfer into an
 * exception. Positions are byte offsets, and Seek returns the new position.
 */
#include "vcl/vclStreams.h"

#include "vcl/vclText.h"

#include <algorithm>
#include <cstring>

namespace vk {

// Streams that cannot change size inherit this and throw.
void TStream::SetSize(std::int64_t) { throw EStreamError("Stream size cannot be changed"); }

std::int64_t TStream::Size() {
    // Finds the size by seeking to the end, then restores the old position.
    const std::int64_t position = Seek(0, TSeekOrigin::soCurrent);
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return size;
}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    // A request for zero bytes never throws, even on a stream that cannot read.
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError("Stream write error");
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
    // A count of 0 means the whole source from its start.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    // The buffer holds at most 61440 bytes, so copying 100000 bytes moves 61440 and then 38560.
    std::vector<std::uint8_t> buffer(std::size_t(std::min<std::int64_t>(count, 61440)));
    std::int64_t left = count;
    while (left > 0) {
        const std::int64_t n = std::min<std::int64_t>(left, std::int64_t(buffer.size()));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

// ------------------------------------------------------------------ TMemoryStream

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0 || position_ >= std::int64_t(data_.size()))
        return 0;
    // Reads stop at the end of the data: with 10 bytes and position 8, asking for 5 yields 2.
    const std::int64_t n = std::min<std::int64_t>(count, std::int64_t(data_.size()) - position_);
    std::memcpy(buffer, data_.data() + position_, std::size_t(n));
    position_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    const std::int64_t end = position_ + count;
    // Writing past the end grows the buffer, and the vector's resize zero-fills any gap left by
    // seeking beyond the end: with size 10 and position 20, writing 5 gives size 25 with bytes 10
    // to 19 zero.
    if (end > std::int64_t(data_.size()))
        data_.resize(std::size_t(end));
    std::memcpy(data_.data() + position_, buffer, std::size_t(count));
    position_ = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                        : origin == TSeekOrigin::soCurrent ? position_
                                                           : std::int64_t(data_.size());
    // Positions below zero clamp to 0; positions past the end are allowed, and the next write
    // fills up to them.
    position_ = std::max<std::int64_t>(0, base + offset);
    return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
    data_.resize(std::size_t(std::max<std::int64_t>(0, size)));
    // Shrinking pulls the position back to the new end.
    position_ = std::min(position_, std::int64_t(data_.size()));
}

void TMemoryStream::Clear() {
    data_.clear();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    stream.SetPosition(0);
    const std::int64_t size = stream.Size();
    SetSize(size);
    // The data is replaced in full and read from the source's start; a short source throws
    // EReadError.
    stream.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    TFileStream file(fileName, fmOpenRead);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const std::string& fileName) {
    TFileStream file(fileName, fmCreate);
    // fmCreate empties or creates the file before the whole buffer is written.
    file.WriteBuffer(data_.data(), std::int64_t(data_.size()));
}

// ------------------------------------------------------------------ TFileStream

TFileStream::TFileStream(const std::string& fileName, unsigned mode) : fileName_(fileName) {
    const std::wstring path = Widen(fileName);
    // fmCreate is matched exactly, so it cannot be combined with other mode bits; it always
    // truncates and lets others only read.
    if (mode == fmCreate) {
        file_ = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE)
            throw EFOpenError("Cannot create file \"" + fileName + "\"");
        return;
    }
    // Otherwise the low two bits choose the access, and the file must already exist.
    const DWORD access = (mode & 3) == fmOpenWrite       ? GENERIC_WRITE
                         : (mode & 3) == fmOpenReadWrite ? GENERIC_READ | GENERIC_WRITE
                                                         : GENERIC_READ;
    file_ = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE)
        throw EFOpenError("Cannot open file \"" + fileName + "\"");
}

TFileStream::~TFileStream() {
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    std::int64_t total = 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        DWORD got = 0;
        // ReadFile takes a DWORD count, so large requests go in pieces of at most 2^30 bytes. A
        // failed or empty read ends the loop, and the bytes read so far are returned.
        const DWORD want = DWORD(std::min<std::int64_t>(count, 1 << 30));
        if (!ReadFile(file_, out + total, want, &got, nullptr) || got == 0)
            break;
        total += got;
        count -= got;
    }
    return total;
}

std::int64_t TFileStream::Write(const void* buffer, std::int64_t count) {
    std::int64_t total = 0;
    auto* in = static_cast<const std::uint8_t*>(buffer);
    while (count > 0) {
        DWORD put = 0;
        // Writes go in the same 2^30-byte pieces and return what was written before any failure.
        const DWORD want = DWORD(std::min<std::int64_t>(count, 1 << 30));
        if (!WriteFile(file_, in + total, want, &put, nullptr) || put == 0)
            break;
        total += put;
        count -= put;
    }
    return total;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    // Indexed in TSeekOrigin order: beginning, current, end.
    static constexpr DWORD kMethod[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    LARGE_INTEGER distance{}, result{};
    distance.QuadPart = offset;
    if (!SetFilePointerEx(file_, distance, &result, kMethod[int(origin)]))
        return -1;
    return result.QuadPart;
}

void TFileStream::SetSize(std::int64_t size) {
    const std::int64_t position = Position();
    Seek(size, TSeekOrigin::soBeginning);
    // The file ends where the pointer was moved, which shortens or lengthens it.
    if (!SetEndOfFile(file_))
        throw EStreamError("Cannot set the size of \"" + fileName_ + "\"");
    // The old position is kept unless it lies past the new end: position 500 with a new size of
    // 200 leaves 200.
    Seek(std::min(position, size), TSeekOrigin::soBeginning);
}

// ------------------------------------------------------------------ TResourceStream

TResourceStream::TResourceStream(HINSTANCE instance, const std::string& name, LPCWSTR type) {
    const std::wstring wide = Widen(name);
    HRSRC info = FindResourceW(instance, wide.c_str(), type);
    // A missing resource and a failed load both throw EResNotFound.
    HGLOBAL loaded = info ? LoadResource(instance, info) : nullptr;
    if (!loaded)
        throw EResNotFound("Resource " + name + " not found");
    // Resources live as long as the module; nothing to free.
    data_ = static_cast<const std::uint8_t*>(LockResource(loaded));
    size_ = SizeofResource(instance, info);
}

std::int64_t TResourceStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0 || position_ >= size_)
        return 0;
    // Reads clamp to the bytes left in the resource.
    const std::int64_t n = std::min(count, size_ - position_);
    std::memcpy(buffer, data_ + position_, std::size_t(n));
    position_ += n;
    return n;
}

std::int64_t TResourceStream::Write(const void*, std::int64_t) {
    throw EStreamError("Cannot write to a resource stream");
}

std::int64_t TResourceStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? position_ : size_;
    // Unlike the memory stream, seeking clamps to the resource's bounds on both sides.
    position_ = std::clamp<std::int64_t>(base + offset, 0, size_);
    return position_;
}

} // namespace vk
