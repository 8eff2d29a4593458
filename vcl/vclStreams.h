/*
 * Declares a byte-stream interface and three kinds of stream: a growing buffer in memory, a
 * Windows file handle, and a read-only view of a program resource. Each subclass supplies Read,
 * Write and Seek, and TStream builds Position, SetPosition, Size, the all-or-error buffer calls
 * and CopyFrom on those primitives. Position is a zero-length seek from the current point, so it
 * depends on Seek returning the resulting position. Errors are raised as exceptions from the
 * EStreamError family, not returned as codes. TResourceStream holds only a pointer, a size and a
 * cursor over the resource bytes.
 */
#pragma once
// Streams: memory, files and the program's raw-data resources.

#include "vcl/vclComponent.h"

#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

// Base of all four stream exceptions here, so one catch of EStreamError covers read, write, open
// and missing-resource failures.
class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
class EResNotFound : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// Where a Seek offset counts from: the start of the data, the current position, or the end.
enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
    VK_CLASS(TStream, TObject)
public:
    // Return the number of bytes moved (less at the end of the data).
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    // Returns the position after the move, measured from the start; Position relies on that.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual void SetSize(std::int64_t size);

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    // The position from SetPosition is always taken from the start, whatever the current one is.
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    std::int64_t Size();
    // All or an error.
    void ReadBuffer(void* buffer, std::int64_t count);
    void WriteBuffer(const void* buffer, std::int64_t count);
    // Copies count bytes from source (all of it from the start when count is 0).
    std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

// Bytes in memory, growing on write.
class TMemoryStream : public TStream {
    VK_CLASS(TMemoryStream, TStream)
public:
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;
    void Clear();
    const std::uint8_t* Memory() const { return data_.data(); }
    std::uint8_t* Memory() { return data_.data(); }
    void LoadFromStream(TStream& stream);
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);

private:
    std::vector<std::uint8_t> data_;
    std::int64_t position_ = 0;
};

// Open modes for TFileStream. TStrings::LoadFromFile passes fmOpenRead and TStrings::SaveToFile
// passes fmCreate.
inline constexpr unsigned fmCreate = 0xFF00, fmOpenRead = 0, fmOpenWrite = 1, fmOpenReadWrite = 2;

class TFileStream : public TStream {
    VK_CLASS(TFileStream, TStream)
public:
    TFileStream(const std::string& fileName, unsigned mode);
    ~TFileStream() override;
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t size) override;
    const std::string& FileName() const { return fileName_; }

private:
    // INVALID_HANDLE_VALUE is the Windows value for no open handle.
    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::string fileName_;
};

// Read-only view of a resource of the program (RCDATA unless told otherwise).
class TResourceStream : public TStream {
    VK_CLASS(TResourceStream, TStream)
public:
    TResourceStream(HINSTANCE instance, const std::string& name, LPCWSTR type = MAKEINTRESOURCEW(10));
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    const std::uint8_t* Memory() const { return data_; }

private:
    // Memory() hands out this pointer as it is, so callers read the resource bytes in place.
    const std::uint8_t* data_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
};

} // namespace vk
