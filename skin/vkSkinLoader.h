#pragma once
// Fills a TvkSkin from a parsed options file in three passes — image items,
// patterns, section values — then merges the application's common sections,
// resolves the section items, recolours and fills the cached indices.

#include "skin/vkOptionsFile.h"
#include "skin/vkSkinPack.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vk {

class TvkSkin;

// A load that cannot go on (besides EConvertError for bad integers).
class ESkinLoad : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// All pictures of one skin together hold no more pixels than this (a real
// skin needs a few megapixels).
inline constexpr std::int64_t kMaxSkinPicturePixels = std::int64_t(32) << 20;

// Where the pictures named by a skin come from. Names are bare file names.
class TvkSkinFiles {
public:
    virtual ~TvkSkinFiles() = default;
    // The bytes of the named file, or nullopt when there is none.
    virtual std::optional<TByteStream> Read(std::string_view name) const = 0;
    // What the name refers to, equal for every name of the same file (a
    // folder ignores letter case), or nullopt when there is no such file.
    virtual std::optional<std::string> Identify(std::string_view name) const { return std::string(name); }
};

// A skin folder. Names are looked up in the folder (letter case ignored when
// the exact name is missing); a name that is not a bare file name (a path, a
// drive, a share, a device) finds nothing.
class TvkFolderFiles : public TvkSkinFiles {
public:
    explicit TvkFolderFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<TByteStream> Read(std::string_view name) const override;
    std::optional<std::string> Identify(std::string_view name) const override;

private:
    std::optional<std::filesystem::path> Locate(std::string_view name) const;
    std::filesystem::path folder_;
};

// The entries of a packed skin.
class TvkPackedFiles : public TvkSkinFiles {
public:
    explicit TvkPackedFiles(const TvkSkinConvertor& conv) : conv_(conv) {}
    std::optional<TByteStream> Read(std::string_view name) const override;
    std::optional<std::string> Identify(std::string_view name) const override;

private:
    const TvkSkinConvertor& conv_;
};

struct TvkLoadSettings {
    int HueOffset = 0;
    int Saturation = 0;
    // Extra sections in options-file syntax (blanks already removed from
    // every line that is not a comment).
    std::string CommonSections;
    // Pictures named by CommonSections always come from this folder; null
    // when there is none.
    const TvkSkinFiles* CommonFiles = nullptr;
    // The budget of decoded pixels for all pictures of the skin together.
    std::int64_t MaxPicturePixels = kMaxSkinPicturePixels;
    std::string SkinName;           // for the old-version notice
    bool NoticeOldVersions = false; // "/vktest" on the command line
};

// Version check text shown (as information) when a skin is made for a newer
// format; loading goes on.
extern const char* const kNewerSkinVersionNotice;
std::string OldSkinVersionNotice(const std::string& skinName);

// Loads into `skin` (cleared first). Notices for the user are appended to
// `notices`. Raises EConvertError, ESkinLoad, EPictureError on bad input.
void LoadSkinData(TvkSkin& skin, const TvkOptionsFile& options, const TvkSkinFiles& files,
                  const TvkLoadSettings& settings, std::vector<std::string>* notices);

} // namespace vk
