#pragma once
// Fills a TvkSkin from a parsed options file in three passes — image items,
// patterns, section values — then merges the application's common sections,
// resolves the section items, recolours and fills the cached indices.

#include "skin/vkOptionsFile.h"
#include "skin/vkSkinPack.h"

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

// Where the pictures named by a skin come from.
class TvkSkinFiles {
public:
    virtual ~TvkSkinFiles() = default;
    // The bytes of the named file, or nullopt when there is none.
    virtual std::optional<TByteStream> Read(std::string_view name) const = 0;
};

// A skin folder. A name holding ":" is used as it is; any other is looked up
// in the folder (letter case ignored when the exact name is missing).
class TvkFolderFiles : public TvkSkinFiles {
public:
    explicit TvkFolderFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::optional<TByteStream> Read(std::string_view name) const override;

private:
    std::filesystem::path folder_;
};

// The entries of a packed skin.
class TvkPackedFiles : public TvkSkinFiles {
public:
    explicit TvkPackedFiles(const TvkSkinConvertor& conv) : conv_(conv) {}
    std::optional<TByteStream> Read(std::string_view name) const override;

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
