/*
 * Resolves where skins live relative to the program's folder, lists the skins found there and
 * inside the program, checks the live-preview record, and loads the chosen skin. A load runs
 * LoadCurrent, then LoadPacked or LoadFolder, then RunPasses and LoadSkinData, building a fresh
 * TvkSkin. Finish activates that skin, and it replaces skin_ only when no exception escaped.
 * LoadFolder and LoadPacked must set the target's SkinFolder before RunPasses, because RunPasses
 * takes the folder for common-section pictures from it. skinName_ and loadedFromPacked_ may change
 * during a load and are put back when it throws.
 */
#include "skin/vkSkinManagerCore.h"

#include "skin/vkConvert.h"
#include "skin/vkFiles.h"

#include <algorithm>
#include <cstring>

namespace vk {

// ------------------------------------------------------------------ directories

std::string ResolveSkinDirectory(const std::string& dir, const std::string& e) {
    // With programFolder "C:\App\Bin\" and dir "..\Skins", up becomes "C:\App\" and the result is
    // "C:\App\Skins".
    if (dir.rfind("..", 0) == 0) {
        // The trailing separator is dropped first so that the loop below climbs past one folder
        // name rather than stopping at once.
        std::string up = e.empty() ? e : e.substr(0, e.size() - 1);
        while (!up.empty() && up.back() != '\\' && up.back() != '/') up.pop_back();
        // The 3 skips "..\" or "../". A bare ".." gives the parent folder itself, with its
        // separator.
        return up + (dir.size() > 3 ? dir.substr(3) : std::string());
    }
    if (dir.rfind(".\\", 0) == 0 || dir.rfind("./", 0) == 0) return e + dir.substr(2);
#ifndef _WIN32
    // Natively a leading "/" is the root, not a folder of the program.
    if (!dir.empty() && dir[0] == '/') return dir;
#endif
    // A relative name joins the program folder. An empty dir therefore yields the program folder
    // itself.
    if (dir.find(':') == std::string::npos && dir.find("\\\\") == std::string::npos) return e + dir;
    return dir;
}

std::string PackedDirectoryPrefix(const std::string& dir) {
    std::string d = dir;
    // A one-letter directory is a drive, so "D" becomes "D:\".
    if (d.size() == 1) return d + ":\\";
    // An empty directory gives the separator alone. "D:\Skins" becomes "D:\Skins\".
    if (d.empty() || (d.back() != '\\' && d.back() != '/')) return d + kPathDelim;
#ifdef _WIN32
    if (d.back() == '/') d.back() = '\\';
#endif
    return d;
}

std::string NormalizeCommonSections(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        // Comment lines stay verbatim. Elsewhere only the space character is removed, not tabs.
        // Every line, the last included, ends with CR LF.
        if (!line.empty() && line[0] == ';') {
            out += line;
        } else {
            for (char c : line)
                if (c != ' ') out += c;
        }
        out += "\r\n";
    }
    return out;
}

// ------------------------------------------------------------------ preview payload

namespace {

// A text field of the payload: its bytes up to the terminating zero, which
// must lie inside the field.
std::optional<std::string> FixedText(const std::uint8_t* field, std::size_t width) {
    // A field with no zero inside its width is rejected, so a text never runs into the next field.
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(field, 0, width));
    if (!end) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(field), std::size_t(end - field));
}

} // namespace

std::optional<TvkPreviewPayload> ParsePreviewPayload(const void* data, std::size_t size) {
    // Layout: bytes 0–1 are the signature, name 2–129, directory 130–642, options 643–30643, then
    // two further bytes. The static_assert ties these widths to kPreviewPayloadSize.
    constexpr std::size_t nameAt = 2, nameWidth = 128, dirAt = 130, dirWidth = 513, optionsAt = 643,
                          optionsWidth = 30001;
    static_assert(optionsAt + optionsWidth + 2 == kPreviewPayloadSize);
    if (!data || size != kPreviewPayloadSize) return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The signature is read little-endian from the first two bytes.
    if ((bytes[0] | bytes[1] << 8) != kPreviewSignature) return std::nullopt;
    auto name = FixedText(bytes + nameAt, nameWidth);
    auto dir = FixedText(bytes + dirAt, dirWidth);
    auto options = FixedText(bytes + optionsAt, optionsWidth);
    if (!name || !dir || !options) return std::nullopt;
    // Any program can send the record: the name must stay inside the folder,
    // and the folder be one of this machine's, not a share or a device.
    if (!IsBareFileName(*name) || !IsLocalAbsoluteFolder(*dir)) return std::nullopt;
    return TvkPreviewPayload{std::move(*name), std::move(*dir), std::move(*options)};
}

// ------------------------------------------------------------------ manager

TvkSkinManagerCore::TvkSkinManagerCore(std::string programFolder) : programFolder_(std::move(programFolder)) {
    // The separator is appended so ResolveSkinDirectory can join names directly. An empty folder
    // stays empty.
    if (!programFolder_.empty() && programFolder_.back() != '\\' && programFolder_.back() != '/')
        programFolder_ += kPathDelim;
}

void TvkSkinManagerCore::SetSkinDirectory(const std::string& dir) {
    // Setting the same value is a no-op. Nothing reloads here; only the current skin's SkinFolder
    // is repointed.
    if (dir == skinDirectory_) return;
    // Empty means the program's folder; the "c:\Skins" default is the
    // owner's to apply after construction or loading.
    skinDirectory_ = dir;
    skin_->SkinData.SkinFolder = FullSkinDirectory();
}

std::string TvkSkinManagerCore::FullSkinDirectory() const {
    return ResolveSkinDirectory(skinDirectory_, programFolder_);
}

std::filesystem::path TvkSkinManagerCore::PackedFile(const std::string& name) const {
    // Looked up in the resolved directory, so a relative SkinDirectory finds
    // the packed file where it finds the skin folders.
    return Utf8Path(PackedDirectoryPrefix(FullSkinDirectory()) + name + ".vkz");
}

namespace {

std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> entries;
    std::error_code ec;
    // An error ends the listing quietly, so a missing or unreadable folder yields whatever was
    // read before it.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    // Sorting by upper case makes the first entry found the first without regard to letter case.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return UpperCase(PathToUtf8(a.filename())) < UpperCase(PathToUtf8(b.filename()));
    });
    return entries;
}

void SortNoCase(std::vector<std::string>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
}

} // namespace

std::string TvkSkinManagerCore::SkinNames(std::vector<std::string>& list, int filter) const {
    list.clear();
    std::string first;
    const auto dir = Utf8Path(FullSkinDirectory());
    // A filter outside 0..2 yields an empty list and an empty first name.
    if (!FolderExists(dir) || filter < 0 || filter > 2) return first;
    for (const auto& path : SortedEntries(dir)) {
        const std::string name = PathToUtf8(path.filename());
        // Entries whose names begin with a dot are skipped.
        if (name.empty() || name[0] == '.') continue;
        std::string listed;
        if (FolderExists(path)) {
            // A folder counts as a skin only when it holds Options.dat.
            if (filter != slPacked && FindInFolder(path, "Options.dat")) listed = name;
        } else if (filter != slFolders && name.size() > 4 && name.compare(name.size() - 4, 4, ".vkz") == 0) {
            listed = name.substr(0, name.find('.'));
        }
        if (listed.empty()) continue;
        // first follows the order of whole file names, before any cut, so it need not equal the
        // sorted list's front.
        if (first.empty()) first = listed;
        list.push_back(listed);
    }
    SortNoCase(list);
    return first;
}

std::string TvkSkinManagerCore::ExternalAndInternalSkinNames(std::vector<std::string>& list, int filter) const {
    std::vector<std::string> external;
    const std::string firstExternal = SkinNames(external, filter);
    list.clear();
    for (const auto& s : InternalSkins) list.push_back(s.Name);
    // The first stored skin, in InternalSkins order, wins over any external name.
    const std::string first = !list.empty() ? list.front() : firstExternal;
    list.insert(list.end(), external.begin(), external.end());
    SortNoCase(list);
    return first;
}

void TvkSkinManagerCore::ListSections(std::vector<std::string>& list) const {
    list.clear();
    for (const auto& s : skin_->Sections) list.push_back(s.SectionName);
}

std::string TvkSkinManagerCore::SkinInfo() const {
    return skin_->SkinData.Active ? FloatToStrDot(skin_->SkinData.Version) : "N/A";
}

// ------------------------------------------------------------------ loading

TvkLoadOutcome TvkSkinManagerCore::SetSkinName(const std::string& name) {
    // When skinning is off the name is only stored. The next activation loads it.
    const std::string old = skinName_;
    skinName_ = name;
    if (!active_) return {};
    TvkLoadOutcome outcome = LoadCurrent();
    // A failed load restores the previous name, matching the skin that stays in use.
    if (!outcome.Error.empty()) skinName_ = old;
    return outcome;
}

TvkLoadOutcome TvkSkinManagerCore::SetActive(bool on) {
    if (on == active_) return {};
    active_ = on;
    // Turning on loads the stored name. Turning off clears the skin in place and reports Changed.
    if (on) return SetSkinName(skinName_);
    UnloadSkin();
    TvkLoadOutcome outcome;
    outcome.Changed = true;
    return outcome;
}

TvkLoadOutcome TvkSkinManagerCore::SetHueOffset(int value) {
    if (value == hueOffset_) return {};
    hueOffset_ = value;
    // A reload happens only when skinning is on and a skin is in place; otherwise the value waits
    // for the next load.
    return active_ && skin_->SkinData.Active ? LoadCurrent() : TvkLoadOutcome{};
}

TvkLoadOutcome TvkSkinManagerCore::SetSaturation(int value) {
    if (value == saturation_) return {};
    saturation_ = value;
    return active_ && skin_->SkinData.Active ? LoadCurrent() : TvkLoadOutcome{};
}

TvkLoadOutcome TvkSkinManagerCore::SetExtendedBorders(bool on) {
    if (on == extendedBorders_) return {};
    extendedBorders_ = on;
    if (!skin_->SkinData.Active) return {};
    return LoadCurrent();
}

TvkLoadOutcome TvkSkinManagerCore::SetCommonSections(const std::vector<std::string>& lines) {
    commonSections_ = NormalizeCommonSections(lines);
    // The named skin loads again, loaded before or not. Without a name there
    // is nothing to load, and loading the empty name would switch skinning
    // off for a caller that only set its sections first.
    return skinName_.empty() ? TvkLoadOutcome{} : SetSkinName(skinName_);
}

void TvkSkinManagerCore::UnloadSkin() {
    skin_->SkinData.Active = false;
    // The current skin object is cleared in place, not swapped, so references from Skin() stay
    // valid.
    skin_->Clear();
    skin_->FillCachedIndices();
    skin_->ComputeExtendedBorders(false, nullptr, nullptr, false);
}

TvkLoadOutcome TvkSkinManagerCore::LoadCurrent() {
    TvkLoadOutcome outcome;
    // The old skin stays in skin_ untouched until this one has loaded completely.
    auto fresh = std::make_unique<TvkSkin>();
    const std::string nameBefore = skinName_;
    const bool packedBefore = loadedFromPacked_;
    try {
        const std::string dir = FullSkinDirectory();
        bool packed = FileExists(PackedFile(skinName_));
        // In preview mode, a folder of the same name beats the packed file.
        if (PreviewMode && FolderExists(Utf8Path(dir + kPathDelim + skinName_))) packed = false;
        bool found = true;
        if (packed) {
            // Set before loading so the flag reflects the packed source. The catch below restores
            // it if loading throws.
            loadedFromPacked_ = true;
            LoadPacked(*fresh, outcome.Notices);
        } else {
            found = LoadFolder(*fresh, outcome.Notices);
        }
        if (!found) {
            // No packed file, no folder and no stored skin: skinning goes off.
            active_ = false;
            UnloadSkin();
            outcome.Changed = true;
            return outcome;
        }
    } catch (const std::exception& e) {
        // LoadFolder may have switched skinName_ to a stored skin, so both name and flag go back
        // to their values before the load.
        loadedFromPacked_ = packedBefore;
        skinName_ = nameBefore;
        outcome.Error = e.what();
        // Notices are dropped so the caller shows only the error.
        outcome.Notices.clear();
        return outcome;
    }
    // Finish runs before the swap so the new skin is complete when it becomes visible.
    Finish(*fresh);
    skin_ = std::move(fresh);
    outcome.Changed = true;
    return outcome;
}

void TvkSkinManagerCore::Finish(TvkSkin& target) {
    target.SkinData.Active = true;
    // Extended borders apply only when skinning is on, the option is set and the platform draws
    // layered windows.
    target.ComputeExtendedBorders(active_ && extendedBorders_ && LayeredWindows, &DefaultShadowActive,
                                  &DefaultShadowInactive, Composited);
}

void TvkSkinManagerCore::RunPasses(TvkSkin& target, const TvkOptionsFile& options, const TvkSkinFiles& files,
                                   std::vector<std::string>& notices) {
    TvkLoadSettings settings;
    settings.HueOffset = hueOffset_;
    settings.Saturation = saturation_;
    settings.CommonSections = commonSections_;
    settings.SkinName = skinName_;
    settings.NoticeOldVersions = NoticeOldVersions;
    // Pictures named by the common sections come from the skin's folder.
    std::optional<TvkFolderFiles> commonFiles;
    // A stored skin leaves SkinFolder empty, so CommonFiles stays null. commonFiles outlives the
    // LoadSkinData call, which is all the pointer needs.
    if (!target.SkinData.SkinFolder.empty()) {
        commonFiles.emplace(Utf8Path(target.SkinData.SkinFolder));
        settings.CommonFiles = &*commonFiles;
    }
    LoadSkinData(target, options, files, settings, &notices);
}

bool TvkSkinManagerCore::LoadFolder(TvkSkin& target, std::vector<std::string>& notices) {
    const std::string folder = FullSkinDirectory() + kPathDelim + skinName_ + kPathDelim;
    target.SkinData.SkinFolder = folder;
    // Delivered options replace Options.dat, while pictures still come from the skin folder.
    if (DeliveredOptions) {
        RunPasses(target, TvkOptionsFile::Parse(*DeliveredOptions), TvkFolderFiles(Utf8Path(folder)), notices);
        return true;
    }
    const auto optionsPath = FindInFolder(Utf8Path(folder), "Options.dat");
    if (optionsPath) {
        loadedFromPacked_ = false;
        // An unreadable file parses as empty text rather than failing.
        const auto bytes = ReadFileBytes(*optionsPath, kMaxOptionsBytes);
        const std::string_view text(bytes ? reinterpret_cast<const char*>(bytes->data()) : "", bytes ? bytes->size() : 0);
        RunPasses(target, TvkOptionsFile::Parse(text), TvkFolderFiles(Utf8Path(folder)), notices);
        return true;
    }
    // With no folder found, the skin falls back to one stored in the program.
    target.SkinData.SkinFolder.clear();
    if (InternalSkins.empty()) return false;
    auto stored = std::find_if(InternalSkins.begin(), InternalSkins.end(),
                               [&](const TsStoredSkin& s) { return s.Name == skinName_; });
    // An unknown name loads the first stored skin and renames skinName_ to it, which persists once
    // the load succeeds.
    if (stored == InternalSkins.end()) {
        stored = InternalSkins.begin();
        skinName_ = stored->Name;
    }
    TvkSkinConvertor conv;
    TvkOptionsFile options;
    // A stored skin without bytes loads with empty options and an empty convertor.
    if (!stored->Data.empty()) {
        conv.PackedStream = stored->Data;
        ReadPacked(conv);
        loadedFromPacked_ = true;
        options = TvkOptionsFile::Parse(std::string_view(reinterpret_cast<const char*>(conv.OptionsText.data()),
                                                         conv.OptionsText.size()));
    } else {
        loadedFromPacked_ = false;
    }
    RunPasses(target, options, TvkPackedFiles(conv), notices);
    return true;
}

void TvkSkinManagerCore::LoadPacked(TvkSkin& target, std::vector<std::string>& notices) {
    TvkSkinConvertor conv;
    // The throw lets LoadCurrent report the error and keep the previous skin.
    if (!OpenPackedFile(PackedFile(skinName_), conv, true)) throw EFileError("Cannot read the packed skin");
    // SkinFolder is the skin directory itself, so common-section pictures come from beside the
    // packed file.
    target.SkinData.SkinFolder = FullSkinDirectory() + kPathDelim;
    const TvkOptionsFile options = TvkOptionsFile::Parse(
        std::string_view(reinterpret_cast<const char*>(conv.OptionsText.data()), conv.OptionsText.size()));
    RunPasses(target, options, TvkPackedFiles(conv), notices);
}

} // namespace vk
