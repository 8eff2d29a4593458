#pragma once
// The portable half of the skin manager: where skins are (the skin
// directory relative to the program's folder), which one is wanted, the
// choice between a packed file, a skin folder and a skin stored inside the
// program, and the loading itself. The Win32 component owns one of these and
// adds the announcing to windows, message boxes and hooks.
//
// A load builds a new TvkSkin and replaces the current one only when it
// succeeded: after an error the previous skin and the previous SkinName stay
// in use, and the error text comes back to the caller to show.

#include "skin/vkSkin.h"
#include "skin/vkSkinLoader.h"
#include "skin/vkSkinPack.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vk {

// A skin stored inside the program: its name and the bytes of a packed skin.
struct TsStoredSkin {
    std::string Name;
    TColor Shadow1Color = 0;
    int Shadow1Offset = 0;
    int Shadow1Blur = -1;
    int Shadow1Transparency = 0;
    TColor BorderColor = clKeyColor;
    double Version = 0;
    std::string Author;
    std::string Description;
    // Shown by skin lists; not used for loading. Shared between copies: it never changes.
    std::shared_ptr<const TvkBitmap> MasterBitmap;
    TByteStream Data;
};
using TsStoredSkins = std::vector<TsStoredSkin>;

// What the skin lists contain.
enum TSkinListFilter : int { slFolders = 0, slPacked = 1, slBoth = 2 };

// The separator this platform's paths use between folders.
#ifdef _WIN32
inline constexpr char kPathDelim = '\\';
#else
inline constexpr char kPathDelim = '/';
#endif

// SkinDirectory resolved against the program's folder (given with a trailing
// separator): "..\X" one level up, ".\X" inside it, a name without ":" or
// "\\" inside it; anything else as it is. No trailing separator is added.
std::string ResolveSkinDirectory(const std::string& directory, const std::string& programFolder);

// Directory + separator as the packed-file lookup wants it: a separator
// appended unless there is one (a final "/" becomes "\" on Windows), and a
// one-letter directory taken as a drive.
std::string PackedDirectoryPrefix(const std::string& directory);

// Blanks removed from every line that is not a comment, lines joined by CR LF.
std::string NormalizeCommonSections(const std::vector<std::string>& lines);

// The record the skin editor sends for a live preview: signature, skin
// name, skin directory and the whole options text, each text zero-terminated
// within its width.
inline constexpr std::size_t kPreviewPayloadSize = 30646;
inline constexpr std::uint16_t kPreviewSignature = 0xA400;
struct TvkPreviewPayload {
    std::string SkinName;
    std::string SkinDirectory;
    std::string Options;
};
// The fields of a payload, or nothing when the size is not exact, the
// signature differs, a text is not terminated within its width, the skin
// name is no bare Windows name or the directory no local absolute folder.
std::optional<TvkPreviewPayload> ParsePreviewPayload(const void* data, std::size_t size);

struct TvkLoadOutcome {
    bool Changed = false;             // a new skin is in place, or the skin was removed
    std::string Error;                // non-empty: show in an error box; nothing changed
    std::vector<std::string> Notices; // information boxes (version check)
};

class TvkSkinManagerCore {
public:
    explicit TvkSkinManagerCore(std::string programFolder);

    // --- settings
    const std::string& SkinDirectory() const { return skinDirectory_; }
    void SetSkinDirectory(const std::string& dir);
    const std::string& SkinName() const { return skinName_; }
    bool Active() const { return active_; }
    int HueOffset() const { return hueOffset_; }
    int Saturation() const { return saturation_; }
    bool ExtendedBorders() const { return extendedBorders_; }
    TsStoredSkins InternalSkins;
    // The platform draws layered windows / composes the desktop.
    bool LayeredWindows = true;
    bool Composited = false;
    // "/vktest" on the command line: tell about skins of old format versions.
    bool NoticeOldVersions = false;
    // Preview mode prefers a folder over a packed file of the same name.
    bool PreviewMode = false;
    // An options text delivered by the live preview link, used instead of
    // any file while set.
    std::optional<std::string> DeliveredOptions;
    // The library's own shadow pictures for forms with extended borders.
    TvkBitmap DefaultShadowActive, DefaultShadowInactive;

    // --- operations that load
    // Hue, saturation and extended borders reload the skin in use (nothing
    // when none is loaded yet; the next SkinName load applies them).
    TvkLoadOutcome SetSkinName(const std::string& name);
    TvkLoadOutcome SetActive(bool on);
    TvkLoadOutcome SetHueOffset(int value);
    TvkLoadOutcome SetSaturation(int value);
    TvkLoadOutcome SetExtendedBorders(bool on);
    TvkLoadOutcome SetCommonSections(const std::vector<std::string>& lines);
    // The settings alone, for a caller that runs the load itself.
    void StoreActive(bool on) { active_ = on; }
    void StoreCommonSections(const std::vector<std::string>& lines) {
        commonSections_ = NormalizeCommonSections(lines);
    }
    const std::string& CommonSections() const { return commonSections_; }
    void UnloadSkin();

    // --- queries
    std::string FullSkinDirectory() const;
    std::filesystem::path PackedFile(const std::string& name) const;
    std::string SkinNames(std::vector<std::string>& list, int filter) const;
    std::string ExternalAndInternalSkinNames(std::vector<std::string>& list, int filter) const;
    void ListSections(std::vector<std::string>& list) const;
    std::string SkinInfo() const;
    bool LoadedFromPacked() const { return loadedFromPacked_; }

    const TvkSkin& Skin() const { return *skin_; }
    TvkSkin& Skin() { return *skin_; }

private:
    TvkLoadOutcome LoadCurrent();
    // Loads into `target`; false when no skin could be found at all.
    bool LoadFolder(TvkSkin& target, std::vector<std::string>& notices);
    void LoadPacked(TvkSkin& target, std::vector<std::string>& notices);
    void RunPasses(TvkSkin& target, const TvkOptionsFile& options, const TvkSkinFiles& files,
                   std::vector<std::string>& notices);
    void Finish(TvkSkin& target);

    std::string programFolder_;
    std::string skinDirectory_ = "c:\\Skins";
    std::string skinName_;
    bool active_ = true;
    int hueOffset_ = 0;
    int saturation_ = 0;
    bool extendedBorders_ = false;
    std::string commonSections_;
    bool loadedFromPacked_ = false;
    std::unique_ptr<TvkSkin> skin_ = std::make_unique<TvkSkin>();
};

} // namespace vk
