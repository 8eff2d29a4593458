/*
 * Builds a stored skin, a name with the raw bytes of a packed skin, from a module resource or from
 * a file; both paths enforce the kMaxPackedFileBytes cap.
 */
#include "skin/win32/vkStoredSkins.h"

#include "skin/vkFiles.h"
#include "vcl/vclStreams.h"

namespace vk {

TsStoredSkin StoredSkinFromResource(HINSTANCE module, const std::string& resource, const std::string& name) {
    TResourceStream stream(module, resource);
    const std::int64_t size = stream.Size();
    // The size is checked before any byte is copied, so Data never holds more than the cap.
    if (size < 0 || std::uint64_t(size) > kMaxPackedFileBytes) throw EFileError("The stored skin is too large");
    TsStoredSkin skin;
    skin.Name = name;
    skin.Data.assign(stream.Memory(), stream.Memory() + size);
    return skin;
}

TsStoredSkin StoredSkinFromFile(const std::filesystem::path& file, const std::string& name) {
    // The cap is passed to ReadFileBytes; an empty result becomes an EFileError.
    auto bytes = ReadFileBytes(file, kMaxPackedFileBytes);
    if (!bytes) throw EFileError("Cannot read the packed skin");
    TsStoredSkin skin;
    skin.Name = name;
    skin.Data.assign(bytes->begin(), bytes->end());
    return skin;
}

} // namespace vk
