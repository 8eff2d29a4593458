/*
 * Builds a TvkSkin from a parsed options file and a source of picture files, in three passes. The
 * first pass reads image items: TItemReader sorts each value into one of its forms and keeps only
 * items whose rectangles fit their pictures. The second turns JPEG names into patterns or
 * textures. The third reads GLOBALINFO and each section's values, resolving PARENTCLASS chains
 * through TInheritedValues and the kKeys table. One TPictureStore serves the first two passes: it
 * decodes each picture once and holds all pixels to one budget. TLoadNotices gathers problems by
 * kind and passes them on to the caller's list. After the sections, items are resolved, hue and
 * saturation are adjusted and cached indices are filled, in that order.
 */
#include "skin/vkSkinLoader.h"

#include "paint/vkPicture.h"
#include "skin/vkConvert.h"
#include "skin/vkFiles.h"
#include "skin/vkGradientText.h"
#include "skin/vkItemCheck.h"
#include "skin/vkParentChains.h"
#include "skin/vkSkin.h"
#include "skin/vkSkinRecolour.h"
#include "skin/vkSystemColors.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>
#include <unordered_map>

namespace vk {

// Pushed when the GLOBALINFO version is above 7.99.
const char* const kNewerSkinVersionNotice =
    "This version of the skin have not complete support by used Vesperkit package release.\r\n"
    "Components must be updated up to latest version for using this skin.";

// Pushed when the version is below 7 and the settings ask for it; the skin name appears in quotes.
std::string OldSkinVersionNotice(const std::string& skinName) {
    return "You are using an old version of the \"" + skinName +
           "\" skin. Please, update a skins to latest or link with the Vesperkit support for upgrading of existing "
           "skin.\r\n\r\nThis notification occurs in design-time only for your information and will not occur in "
           "real-time.";
}

// ------------------------------------------------------------------ picture sources

namespace {
// 256 << 20 bytes, the most read from one picture file.
constexpr std::size_t kMaxPictureFileBytes = std::size_t(256) << 20;
}

// Nullopt when the name is refused or not found; otherwise the file's bytes, read under the size
// cap.
std::optional<TByteStream> TvkFolderFiles::Read(std::string_view name) const {
    const auto path = Locate(name);
    if (!path) return std::nullopt;
    return ReadFileBytes(*path, kMaxPictureFileBytes);
}

// The located path as UTF-8. TPictureStore caches by this identity rather than by the name's
// spelling.
std::optional<std::string> TvkFolderFiles::Identify(std::string_view name) const {
    const auto path = Locate(name);
    if (!path) return std::nullopt;
    return PathToUtf8(*path);
}

std::optional<std::filesystem::path> TvkFolderFiles::Locate(std::string_view name) const {
    // A skin names pictures of its own folder only: a path, a drive, a share
    // or a device name would let a downloaded skin reach any file.
    if (!IsBareFileName(name)) return std::nullopt;
    return FindInFolder(folder_, name);
}

std::optional<TByteStream> TvkPackedFiles::Read(std::string_view name) const {
    // Entry names are matched without regard to case, like the files of a
    // folder on Windows, so a skin and its packed file load the same pictures.
    if (const TvkImageItem* e = conv_.FindEntry(name)) return e->EntryData;
    return std::nullopt;
}

// The identity is the entry's own stored name, so names differing only in case that find the same
// entry share one decoded picture.
std::optional<std::string> TvkPackedFiles::Identify(std::string_view name) const {
    if (const TvkImageItem* e = conv_.FindEntry(name)) return e->EntryName;
    return std::nullopt;
}

namespace {

using Section = TvkOptionsFile::Section;

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Notices of one load: each kind of trouble is told once, listing a bounded
// number of the places it was found at.
class TLoadNotices {
public:
    // Groups keep the order in which their headings were first seen, found by linear search.
    // Places past the tenth are counted but not stored.
    void Add(const std::string& heading, std::string place) {
        auto it = std::find_if(groups_.begin(), groups_.end(), [&](const TGroup& g) { return g.heading == heading; });
        if (it == groups_.end()) it = groups_.insert(groups_.end(), TGroup{heading, {}, 0});
        if (it->places.size() < kMaxPlaces) it->places.push_back(std::move(place));
        ++it->count;
    }
    // A null list gets nothing. Lines are joined with CRLF; for example, 13 places give the
    // heading, 10 places and "(3 more)".
    void AppendTo(std::vector<std::string>* notices) const {
        if (!notices) return;
        for (const TGroup& g : groups_) {
            std::string text = g.heading;
            for (const std::string& p : g.places) text += "\r\n" + p;
            if (g.count > g.places.size())
                text += "\r\n(" + std::to_string(g.count - g.places.size()) + " more)";
            notices->push_back(std::move(text));
        }
    }

private:
    static constexpr std::size_t kMaxPlaces = 10;
    struct TGroup {
        std::string heading;
        std::vector<std::string> places;
        std::size_t count;
    };
    std::vector<TGroup> groups_;
};

const char* const kUnsafePictureName =
    "The skin names pictures outside its own folder; they were not loaded:";
const char* const kItemDoesNotFit = "Image items of the skin do not fit their pictures; they were left out:";

// Gives "SECTION.KEY", the form used in notices.
std::string Place(std::string_view section, std::string_view key) {
    return std::string(section) + "." + std::string(key);
}

// ------------------------------------------------------------------ pictures

enum class TPictureRule { Keyed, Png, Jpeg };

// Every picture file is decoded once per load, whatever number of items name
// it, and all decoded pixels of one skin together stay within a budget: a
// small file may claim a huge picture, and a skin may name it many times.
class TPictureStore {
public:
    TPictureStore(TLoadNotices& notices, std::int64_t budget) : notices_(notices), budget_(budget) {}

    // The picture as the skin format wants it in memory: 32-bit, fuchsia keyed
    // for pictures without alpha, white-with-alpha-0 cleared for PNG, opaque
    // for JPEG. Null when the file is missing or its name is refused; a
    // damaged file aborts the load.
    std::shared_ptr<TvkBitmap> Get(const TvkSkinFiles& files, std::string_view name, TPictureRule rule) {
        if (!Acceptable(name)) return nullptr;
        const auto identity = files.Identify(name);
        if (!identity) return nullptr;
        // The files object is part of the key, so a skin picture and a common picture with the
        // same name never collide. The rule is part of it too, because one file decoded under two
        // rules gives different pixels.
        const TKey key{&files, *identity, rule};
        if (const auto it = decoded_.find(key); it != decoded_.end()) return it->second;
        auto picture = Decode(files, name, rule);
        if (picture) decoded_.emplace(key, picture);
        return picture;
    }

    // The same picture decoded for a caller that keeps it to itself.
    std::optional<TvkBitmap> Take(const TvkSkinFiles& files, std::string_view name, TPictureRule rule) {
        if (!Acceptable(name)) return std::nullopt;
        auto picture = Decode(files, name, rule);
        if (!picture) return std::nullopt;
        return std::move(*picture);
    }

private:
    struct TKey {
        const TvkSkinFiles* files;
        std::string identity;
        TPictureRule rule;
        bool operator<(const TKey& o) const {
            return std::tie(files, identity, rule) < std::tie(o.files, o.identity, o.rule);
        }
    };

    // Each refused name is added as one place under the unsafe-name notice.
    bool Acceptable(std::string_view name) {
        if (IsBareFileName(name)) return true;
        notices_.Add(kUnsafePictureName, "\"" + std::string(name) + "\"");
        return false;
    }

    // The decoder is given only what is left of the budget. If the very first picture is already
    // too large, the message names that picture. Otherwise it reports the budget, for example
    // 16777216 gives "16 megapixels" and 1000000 gives "1000000 pixels".
    std::shared_ptr<TvkBitmap> Decode(const TvkSkinFiles& files, std::string_view name, TPictureRule rule) {
        std::optional<TByteStream> bytes = files.Read(name);
        if (!bytes) return nullptr;
        bool hadAlpha = false;
        auto bmp = std::make_shared<TvkBitmap>();
        try {
            *bmp = DecodePicture(*bytes, TDecodeDepth::Bits32, &hadAlpha, budget_ - pixels_);
        } catch (const EPictureTooLarge& e) {
            if (pixels_ == 0) throw ESkinLoad("Picture \"" + std::string(name) + "\" cannot be read: " + e.what());
            const std::string budget = budget_ % (1 << 20) == 0 ? std::to_string(budget_ >> 20) + " megapixels"
                                                                : std::to_string(budget_) + " pixels";
            throw ESkinLoad("The pictures of the skin hold more than " + budget + " (at \"" + std::string(name) +
                            "\")");
        } catch (const std::exception& e) {
            throw ESkinLoad("Picture \"" + std::string(name) + "\" cannot be read: " + e.what());
        }
        // The product is taken in 64 bits so large sides cannot overflow int.
        pixels_ += std::int64_t(bmp->Width()) * bmp->Height();
        // Frees the file bytes as soon as they are decoded, rather than when the function returns.
        TByteStream().swap(*bytes);
        // PNGs with alpha get their white transparent pixels cleared. Every non-JPEG picture
        // without alpha is keyed, and JPEGs never are.
        if (rule == TPictureRule::Png && hadAlpha) ClearTransparentWhite(*bmp);
        if (rule != TPictureRule::Jpeg && !hadAlpha) ApplyKeyColour(*bmp);
        return bmp;
    }

    TLoadNotices& notices_;
    // Decoded pictures, shared by every item that names the same file under the same rule.
    std::map<TKey, std::shared_ptr<TvkBitmap>> decoded_;
    const std::int64_t budget_;
    // Pixels decoded so far in this load, counted before any rule is applied.
    std::int64_t pixels_ = 0;
};

// ------------------------------------------------------------------ pass 1: image items

std::vector<std::string_view> SplitWords(std::string_view text, std::string_view delimiters) {
    // Runs of delimiters are skipped, so no word is ever empty; "a!!b!" split on "!" gives {"a",
    // "b"}. The words are views into text and live only as long as it does.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && delimiters.find(text[i]) != std::string_view::npos) ++i;
        const std::size_t start = i;
        while (i < text.size() && delimiters.find(text[i]) == std::string_view::npos) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Characters at 1-based positions [pos, pos + len) of a fixed-width value.
std::string_view Field(std::string_view value, std::size_t pos, std::size_t len) {
    // A pos of 0 wraps around and, like a pos past the end, gives an empty view; substr cuts len
    // short at the end. For example, Field("abcdef", 5, 4) gives "ef".
    if (pos - 1 >= value.size()) return {};
    return value.substr(pos - 1, len);
}

// Margins that an item without its own are given: a third of a frame.
void ComputeMargins(TsMaskData& m, std::string_view section, std::string_view key) {
    // Both cases would give a zero divisor below: FrameCount 0, or MaskRows -1, which makes
    // (MaskRows + 1) * 3 zero.
    if (m.FrameCount == 0 || m.MaskRows == -1)
        throw ESkinLoad("Image item " + Place(section, key) + " has no frames to take its margins from");
    // 64-bit: hostile rectangles and counts must not overflow here; the item
    // is checked against its picture afterwards.
    const std::int64_t w = (std::int64_t(m.ItemRect.Right) - m.ItemRect.Left) / (std::int64_t(m.FrameCount) * 3);
    const std::int64_t h = (std::int64_t(m.ItemRect.Bottom) - m.ItemRect.Top) / ((std::int64_t(m.MaskRows) + 1) * 3);
    m.WL = m.WR = std::int16_t(std::clamp<std::int64_t>(w, INT16_MIN, INT16_MAX));
    m.WT = m.WB = std::int16_t(std::clamp<std::int64_t>(h, INT16_MIN, INT16_MAX));
}

// Four 4-character fields at positions 2, 7, 12 and 17: the leading marker comes first, then one
// separator after each field.
TRect FixedRect(std::string_view v) {
    return TRect{StrToIntField(Field(v, 2, 4)), StrToIntField(Field(v, 7, 4)), StrToIntField(Field(v, 12, 4)),
                 StrToIntField(Field(v, 17, 4))};
}

// One reader per file source; the skin's files and the common files each get their own, sharing
// one picture store and notice list.
class TItemReader {
public:
    TItemReader(TvkSkin& skin, const TvkSkinFiles& files, TPictureStore& pictures, TLoadNotices& notices)
        : skin_(skin), files_(files), pictures_(pictures), notices_(notices) {}

    // Classifies one value by the six forms; appends the item it defines.
    void Read(const std::string& section, const std::string& key, std::string_view v, bool olderFormsOnly) {
        if (v.empty()) return;
        // Reset so that an overflow in an earlier item cannot spoil this one.
        outOfRange_ = false;
        if (!olderFormsOnly) {
            switch (v[0]) {
            case '!': return OwnPicture(section, key, v);
            case '@': return Glyph(section, key, v);
            case '^': return Mask(section, key, v);
            case '~': return Texture(section, key, v);
            default: break;
            }
        }
        const bool hash = Contains(v, "#");
        if (!hash && Contains(UpperCase(v), ".BMP")) return OlderBitmap(section, key, v);
        if (hash && v != "#") return OlderRect(section, key, v);
    }

private:
    // The item's 16-bit fields; a number they cannot hold spoils the item.
    std::int16_t I16(std::int32_t v) {
        // The truncated value is still returned; the flag makes Commit reject the whole item.
        if (v < INT16_MIN || v > INT16_MAX) outOfRange_ = true;
        return static_cast<std::int16_t>(v);
    }

    // Form: "!file!frames!rows!kind", optionally followed by "!WL!WT!WR!WB" and "!fill". word(n)
    // is 1-based and gives an empty view past the end.
    void OwnPicture(const std::string& section, const std::string& key, std::string_view v) {
        const auto words = SplitWords(v, "!");
        if (words.empty()) return;
        const auto word = [&](std::size_t n) { return n <= words.size() ? words[n - 1] : std::string_view{}; };
        const std::int32_t frames = StrToInt(word(2));
        const std::int32_t rows = StrToInt(word(3));
        const std::int32_t kind = StrToInt(word(4));
        // A negative kind raises an error; above 4 it is clamped to 4.
        if (kind < 0) RaiseNotAnInteger(word(4));
        const std::string upper = UpperCase(words[0]);
        const bool png = Contains(upper, ".PNG");
        // Only .PNG and .BMP names make items; PNGs are keyed by alpha, others by the key colour.
        if (!png && !Contains(upper, ".BMP")) return;
        auto picture = pictures_.Get(files_, words[0], png ? TPictureRule::Png : TPictureRule::Keyed);
        // A missing, refused or zero-width picture makes no item.
        if (!picture || picture->Width() <= 0) return;
        TsMaskData m;
        m.ItemRect = Rect(0, 0, picture->Width(), picture->Height());
        m.FrameCount = I16(frames);
        m.MaskRows = I16(rows);
        m.ItemKind = std::uint8_t(std::min(kind, 4));
        // Fewer than five words means no margins were given, so they are computed and may throw
        // when there are no frames. With five to eight words, missing margins come from empty
        // words.
        if (words.size() < 5) {
            ComputeMargins(m, section, key);
        } else {
            m.WL = I16(StrToInt(word(5)));
            m.WT = I16(StrToInt(word(6)));
            m.WR = I16(StrToInt(word(7)));
            m.WB = I16(StrToInt(word(8)));
        }
        // FillMode is 1 unless a ninth word gives it.
        m.FillMode = I16(words.size() < 9 ? 1 : StrToInt(word(9)));
        m.OwnPicture = std::move(picture);
        Commit(section, key, std::move(m));
    }

    // After the rectangle, frames and rows are single characters at positions 22 and 24.
    void Glyph(const std::string& section, const std::string& key, std::string_view v) {
        TsMaskData m;
        m.ItemRect = FixedRect(v);
        m.FrameCount = I16(StrToIntField(Field(v, 22, 1)));
        m.MaskRows = I16(StrToIntField(Field(v, 24, 1)));
        m.ItemKind = ikGlyph;
        Commit(section, key, std::move(m));
    }

    // After the rectangle come four 4-character margins at 22, 27, 32 and 37, then one-character
    // frames, rows, fill mode and border width at 42, 44, 46 and 48.
    void Mask(const std::string& section, const std::string& key, std::string_view v) {
        TsMaskData m;
        m.ItemRect = FixedRect(v);
        m.WL = I16(StrToIntField(Field(v, 22, 4)));
        m.WT = I16(StrToIntField(Field(v, 27, 4)));
        m.WR = I16(StrToIntField(Field(v, 32, 4)));
        m.WB = I16(StrToIntField(Field(v, 37, 4)));
        m.FrameCount = I16(StrToIntField(Field(v, 42, 1)));
        m.MaskRows = I16(StrToIntField(Field(v, 44, 1)));
        m.FillMode = I16(StrToIntField(Field(v, 46, 1)));
        m.BorderWidth = I16(StrToIntField(Field(v, 48, 1)));
        m.ItemKind = ikBorderMask;
        DefaultMargins(m, section, key);
        Commit(section, key, std::move(m));
    }

    // The fill mode is two characters at 22. Rows are read at 25 only when the value is at least
    // 25 characters long, else 0.
    void Texture(const std::string& section, const std::string& key, std::string_view v) {
        TsMaskData m;
        m.ItemRect = FixedRect(v);
        m.FillMode = I16(StrToIntField(Field(v, 22, 2)));
        m.MaskRows = I16(v.size() >= 25 ? StrToIntField(Field(v, 25, 1)) : 0);
        m.ItemKind = ikTexture;
        m.FrameCount = 1;
        Commit(section, key, std::move(m));
    }

    // The whole value is the file name, upper-cased. The layout is fixed at 3 frames by 2 rows,
    // with margins a third of a frame: a 90x60 picture gives WL = WR = 10 and WT = WB = 10. The
    // section and key are stored upper-cased.
    void OlderBitmap(const std::string& section, const std::string& key, std::string_view v) {
        auto picture = pictures_.Get(files_, UpperCase(v), TPictureRule::Keyed);
        if (!picture || picture->Width() <= 0) return;
        TsMaskData m;
        m.ItemRect = Rect(0, 0, picture->Width(), picture->Height());
        m.FrameCount = 3;
        m.MaskRows = 1;
        m.WL = m.WR = I16(picture->Width() / 9);
        m.WT = m.WB = I16(picture->Height() / 6);
        m.FillMode = 0;
        m.ItemKind = ikBorderMask;
        m.OwnPicture = std::move(picture);
        Commit(UpperCase(section), UpperCase(key), std::move(m));
    }

    // For example, "#(0,0,90,60)(3,1)" splits into "#", "0,0,90,60" and "3,1". That gives the
    // rectangle 0,0,90,60, FrameCount 3, MaskRows 1, BorderWidth 0 and FillMode 1. Margins are
    // then computed as 90 / 9 = 10 and 60 / 6 = 10.
    void OlderRect(const std::string& section, const std::string& key, std::string_view v) {
        const auto words = SplitWords(v, " ()");
        const auto numbers = [](std::string_view w) { return SplitWords(w, ", "); };
        const auto rect = numbers(words.size() >= 2 ? words[1] : std::string_view{});
        const auto params = numbers(words.size() >= 3 ? words[2] : std::string_view{});
        const auto at = [](const std::vector<std::string_view>& list, std::size_t i) {
            return i < list.size() ? list[i] : std::string_view{};
        };
        TsMaskData m;
        m.ItemRect = TRect{StrToInt(at(rect, 0)), StrToInt(at(rect, 1)), StrToInt(at(rect, 2)), StrToInt(at(rect, 3))};
        const auto optional = [&](std::size_t i, std::int32_t absent) {
            return i < params.size() ? StrToInt(params[i]) : absent;
        };
        // Frames are at least 1 and rows and border width at least 0; FillMode defaults to 1 with
        // no lower bound.
        m.FrameCount = I16(std::max(optional(0, 1), 1));
        m.MaskRows = I16(std::max(optional(1, 0), 0));
        m.BorderWidth = I16(std::max(optional(2, 0), 0));
        m.FillMode = I16(optional(3, 1));
        m.ItemKind = ikBorderMask;
        DefaultMargins(m, section, key);
        Commit(UpperCase(section), UpperCase(key), std::move(m));
    }

    // Forms 3 and 6: no margins given means BorderWidth, or a third of a frame.
    static void DefaultMargins(TsMaskData& m, std::string_view section, std::string_view key) {
        // Margins count as given when their sum is nonzero.
        if (m.WL + m.WT + m.WR + m.WB != 0) return;
        if (m.BorderWidth != 0)
            m.WL = m.WT = m.WR = m.WB = m.BorderWidth;
        else
            ComputeMargins(m, section, key);
    }

    // Appends the item when it fits its picture; a master-bitmap item is
    // checked against the largest picture when the skin has no master bitmap
    // (it then paints nothing, but its numbers stay sane).
    void Commit(std::string section, std::string key, TsMaskData m) {
        // Items without their own picture are checked against the master bitmap.
        const TvkBitmap& source = m.OwnPicture ? *m.OwnPicture : skin_.MasterBitmap;
        const bool noPicture = source.Empty();
        // Out-of-range numbers are reported before any geometry check is made.
        const auto fault = outOfRange_ ? std::optional<std::string>("numbers out of range")
                                       : ItemGeometryFault(m, noPicture ? kMaxPictureSide : source.Width(),
                                                           noPicture ? kMaxPictureSide : source.Height());
        if (fault) {
            // A rejected item appears as "SECTION.KEY: fault" under one shared heading.
            notices_.Add(kItemDoesNotFit, Place(section, key) + ": " + *fault);
            return;
        }
        m.SectionName = std::move(section);
        m.KeyName = std::move(key);
        m.OwnerManager = &skin_;
        skin_.Masks.push_back(std::move(m));
    }

    TvkSkin& skin_;
    const TvkSkinFiles& files_;
    TPictureStore& pictures_;
    TLoadNotices& notices_;
    bool outOfRange_ = false;
};

// ------------------------------------------------------------------ pass 2: patterns

constexpr std::int64_t kPatternPixels = 900000;

// Matches the extension anywhere in the value, ignoring case.
bool IsJpegName(std::string_view v) {
    const std::string upper = UpperCase(v);
    return Contains(upper, ".JPG") || Contains(upper, ".JPEG");
}

// JPEG pictures are decoded to 32 bits with alpha 255: textures are painted
// from opaque 32-bit pictures only.
void AddPatternOrTexture(TvkSkin& skin, const std::string& section, const std::string& key,
                         std::shared_ptr<TvkBitmap> picture, bool alwaysPattern) {
    // Pictures of at least 900000 pixels, such as 1200x750, become patterns. Smaller ones become
    // single-frame texture items with their own picture; these are added without Commit's fit
    // check. alwaysPattern makes every picture a pattern.
    if (alwaysPattern || std::int64_t(picture->Width()) * picture->Height() >= kPatternPixels) {
        skin.Patterns.push_back(TsPatternData{std::move(picture), section, key});
        return;
    }
    TsMaskData m;
    m.ItemRect = Rect(0, 0, picture->Width(), picture->Height());
    m.OwnPicture = std::move(picture);
    m.SectionName = section;
    m.KeyName = key;
    m.ItemKind = ikTexture;
    m.FrameCount = 1;
    m.OwnerManager = &skin;
    skin.Masks.push_back(std::move(m));
}

// Scans every value of every section, GLOBALINFO included. The name is upper-cased before lookup
// and decoded under the JPEG rule, so it is never keyed.
void ReadPatterns(TvkSkin& skin, const TvkOptionsFile& options, const TvkSkinFiles& files, TPictureStore& pictures,
                  bool alwaysPattern) {
    for (const auto& s : options.Sections())
        for (const auto& e : s.Entries)
            if (IsJpegName(e.Value))
                if (auto picture = pictures.Get(files, UpperCase(e.Value), TPictureRule::Jpeg);
                    picture && picture->Width() > 0)
                    AddPatternOrTexture(skin, s.Name, e.Key, std::move(picture), alwaysPattern);
}

// ------------------------------------------------------------------ pass 3: section values

bool AcceptInt(std::string_view v) {
    // A value counts only if it parses and is not -1, so -1 or non-numeric text falls through to
    // the parent or the default.
    const auto i = TryStrToInt(v);
    return i && *i != -1;
}
// "?" marks a boolean as unset.
bool AcceptBool(std::string_view v) { return v != "?"; }
// Any text counts, even an empty one.
bool AcceptText(std::string_view) { return true; }

// True only for "1" or "TRUE" in any case; "2" or "yes" read as false.
bool ReadBool(std::string_view v) { return v == "1" || SameTextAscii(v, "TRUE"); }

// The value of a key in a section of the file, or in its PARENTCLASS chain.
// A chain ends at a section without a usable parent (absent, empty, "?" or
// its own name), and before a section it has already passed through.
struct TInherited {
    // A view into the options file's own text, valid while that file lives.
    std::string_view value;
    // True when the value came from an ancestor section rather than the section itself.
    bool fromParent = false;
};

// Holds a reference to the file's sections and views of their names, so it must not outlive the
// options file.
class TInheritedValues {
public:
    // try_emplace keeps the first section of each name. A parent names that first section; a
    // parent that is absent, empty, "?", the section itself, or a name no section has, gives -1.
    explicit TInheritedValues(const TvkOptionsFile& file) : sections_(file.Sections()) {
        for (std::size_t i = 0; i < sections_.size(); ++i) firstOfName_.try_emplace(sections_[i].Name, int(i));
        parent_.reserve(sections_.size());
        for (const Section& s : sections_) {
            const auto p = TvkOptionsFile::ValueIn(s, "PARENTCLASS");
            parent_.push_back(!p || p->empty() || *p == "?" || *p == s.Name ? -1 : IndexOf(*p));
        }
    }

    // Exact, case-sensitive match on the section name.
    int IndexOf(std::string_view name) const {
        const auto it = firstOfName_.find(name);
        return it == firstOfName_.end() ? -1 : it->second;
    }

    // The value seen by section `index`; every call for one key must pass the
    // same `accept`, since the answers for all sections are worked out once.
    std::optional<TInherited> Find(int index, std::string_view key, bool (*accept)(std::string_view)) {
        auto it = sourceOf_.find(key);
        if (it == sourceOf_.end()) {
            auto sources = FirstAlongChains(parent_, [&](int i) {
                const auto v = TvkOptionsFile::ValueIn(sections_[std::size_t(i)], key);
                return v && accept(*v);
            });
            it = sourceOf_.emplace(std::string(key), std::move(sources)).first;
        }
        const int source = it->second[std::size_t(index)];
        if (source < 0) return std::nullopt;
        return TInherited{*TvkOptionsFile::ValueIn(sections_[std::size_t(source)], key), source != index};
    }

private:
    const std::vector<Section>& sections_;
    std::unordered_map<std::string_view, int> firstOfName_;
    std::vector<int> parent_;
    // std::less<> allows lookup by string_view without building a string.
    std::map<std::string, std::vector<int>, std::less<>> sourceOf_;
};

enum class TKind { Int, Colour, Byte, Bool, Text };

// Exactly one of the four accessors is set, matching the kind. hot marks keys read only when
// States is 2 or more.
struct TKey {
    const char* name;
    TKind kind;
    std::int32_t def;
    const char* textDef;
    bool hot;
    std::int32_t* (*i32)(TsGeneralData&);
    std::uint8_t* (*u8)(TsGeneralData&);
    bool* (*b)(TsGeneralData&);
    std::string* (*text)(TsGeneralData&);
};

// Captureless lambdas turn into plain function pointers, each returning the address of its field
// in the given section record.
#define VK_I(key, kind, def, hot, expr) \
    TKey{key, kind, def, nullptr, hot, [](TsGeneralData& g) -> std::int32_t* { return &(expr); }, nullptr, nullptr, nullptr}
#define VK_B8(key, def, hot, expr) \
    TKey{key, TKind::Byte, def, nullptr, hot, nullptr, [](TsGeneralData& g) -> std::uint8_t* { return &(expr); }, nullptr, nullptr}
#define VK_BOOL(key, expr) \
    TKey{key, TKind::Bool, 0, nullptr, false, nullptr, nullptr, [](TsGeneralData& g) -> bool* { return &(expr); }, nullptr}
#define VK_TEXT(key, def, hot, expr) \
    TKey{key, TKind::Text, 0, def, hot, nullptr, nullptr, nullptr, [](TsGeneralData& g) -> std::string* { return &(expr); }}

// TCLEFT to TCBOTTOM fill FontColor[1] to [4], and their hot versions fill HotFontColor, all with
// -1 as default.
const TKey kKeys[] = {
    VK_I("COLOR", TKind::Colour, 0xFFFFFF, false, g.Color),
    VK_I("FONTCOLOR", TKind::Colour, 0, false, g.FontColor[0]),
    VK_I("TCLEFT", TKind::Colour, -1, false, g.FontColor[1]),
    VK_I("TCTOP", TKind::Colour, -1, false, g.FontColor[2]),
    VK_I("TCRIGHT", TKind::Colour, -1, false, g.FontColor[3]),
    VK_I("TCBOTTOM", TKind::Colour, -1, false, g.FontColor[4]),
    VK_I("TRANSPARENCY", TKind::Int, 0, false, g.Transparency),
    VK_I("GRADIENTPERCENT", TKind::Int, 0, false, g.GradientPercent),
    VK_TEXT("GRADIENTDATA", " ", false, g.GradientData),
    VK_I("IMAGEPERCENT", TKind::Int, 0, false, g.ImagePercent),
    VK_I("GCOL", TKind::Colour, 0xFFFFFF, false, g.GlowColor),
    VK_B8("GSIZE", 0, false, g.GlowSize),
    VK_I("GLOW", TKind::Int, 0, false, g.Glow),
    VK_I("GLOWMARGIN", TKind::Int, 0, false, g.GlowMargin),
    VK_BOOL("GIVEOWNFONT", g.GiveOwnFont),
    VK_BOOL("RESERVEDBOOLEAN", g.ReservedBoolean),
    VK_BOOL("SHOWFOCUS", g.ShowFocus),
    VK_BOOL("FADINGENABLED", g.FadingEnabled),
    VK_I("FADINGITERATIONS", TKind::Int, 5, false, g.FadingIterations),
    VK_I("HOTCOLOR", TKind::Colour, 0xFFFFFF, true, g.HotColor),
    VK_I("HOTFONTCOLOR", TKind::Colour, 0, true, g.HotFontColor[0]),
    VK_I("HOTTCLEFT", TKind::Colour, -1, true, g.HotFontColor[1]),
    VK_I("HOTTCTOP", TKind::Colour, -1, true, g.HotFontColor[2]),
    VK_I("HOTTCRIGHT", TKind::Colour, -1, true, g.HotFontColor[3]),
    VK_I("HOTTCBOTTOM", TKind::Colour, -1, true, g.HotFontColor[4]),
    VK_I("HOTTRANSPARENCY", TKind::Int, 0, true, g.HotTransparency),
    VK_I("HOTGRADIENTPERCENT", TKind::Int, 0, true, g.HotGradientPercent),
    VK_TEXT("HOTGRADIENTDATA", "", true, g.HotGradientData),
    VK_I("HOTIMAGEPERCENT", TKind::Int, 0, true, g.HotImagePercent),
    VK_I("HGCOL", TKind::Colour, 0xFFFFFF, true, g.HotGlowColor),
    VK_B8("HGSIZE", 0, true, g.HotGlowSize),
};

#undef VK_I
#undef VK_B8
#undef VK_BOOL
#undef VK_TEXT

// Int, Colour and Byte all use the integer test.
bool (*AcceptFor(TKind kind))(std::string_view) {
    switch (kind) {
    case TKind::Bool: return AcceptBool;
    case TKind::Text: return AcceptText;
    default: return AcceptInt;
    }
}

// Stores a text value into the field of a key.
void Assign(const TKey& k, TsGeneralData& g, std::string_view v, bool fromParent) {
    // Every non-text value reaching here has passed AcceptInt, which is why the parse results can
    // be dereferenced.
    switch (k.kind) {
    case TKind::Int: {
        const std::int32_t i = *TryStrToInt(v);
        *k.i32(g) = fromParent ? ColorToRGB(i) : i;
        break;
    }
    case TKind::Colour: *k.i32(g) = ColorToRGB(*TryStrToInt(v)); break;
    // Keeps the low 8 bits, so 300 becomes 44.
    case TKind::Byte: *k.u8(g) = static_cast<std::uint8_t>(*TryStrToInt(v) & 0xFF); break;
    case TKind::Bool: *k.b(g) = ReadBool(v); break;
    case TKind::Text: *k.text(g) = std::string(v); break;
    }
}

void AssignDefault(const TKey& k, TsGeneralData& g) {
    switch (k.kind) {
    case TKind::Int:
    case TKind::Colour: *k.i32(g) = k.def; break;
    case TKind::Byte: *k.u8(g) = static_cast<std::uint8_t>(k.def); break;
    // Booleans default to false; text uses textDef, " " for GRADIENTDATA and "" for
    // HOTGRADIENTDATA.
    case TKind::Bool: *k.b(g) = false; break;
    case TKind::Text: *k.text(g) = k.textDef; break;
    }
}

void CopyField(const TKey& k, TsGeneralData& to, const TsGeneralData& from) {
    // The accessors take non-const records; the source is only read.
    auto& src = const_cast<TsGeneralData&>(from);
    switch (k.kind) {
    case TKind::Int:
    case TKind::Colour: *k.i32(to) = *k.i32(src); break;
    case TKind::Byte: *k.u8(to) = *k.u8(src); break;
    case TKind::Bool: *k.b(to) = *k.b(src); break;
    case TKind::Text: *k.text(to) = *k.text(src); break;
    }
}

// The gradient of one state: parsed text, percent forced to 0 for text
// shorter than 2 characters.
void ParseGradients(TsGeneralData& g) {
    // For example, "" or "x" sets the percent to 0 and empties the array.
    if (g.GradientData.size() < 2) {
        g.GradientPercent = 0;
        g.GradientArray = TsGradArray();
    } else {
        g.GradientArray = TsGradArray(ParseGradient(g.GradientData));
    }
    // The hot gradient is parsed only for sections with two or more states.
    if (g.States >= 2) {
        if (g.HotGradientData.size() < 2) {
            g.HotGradientPercent = 0;
            g.HotGradientArray = TsGradArray();
        } else {
            g.HotGradientArray = TsGradArray(ParseGradient(g.HotGradientData));
        }
    }
}

TsGenState NormalState(const TsGeneralData& g) {
    TsGenState s;
    s.Color = g.Color;
    s.FontColor = g.FontColor[0];
    s.TCLeft = g.FontColor[1];
    s.TCTop = g.FontColor[2];
    s.TCRight = g.FontColor[3];
    s.TCBottom = g.FontColor[4];
    s.GradientPercent = g.GradientPercent;
    s.GradientData = g.GradientData;
    s.GradientArray = g.GradientArray; // shared, not copied
    s.ImagePercent = g.ImagePercent;
    s.GlowColor = g.GlowColor;
    s.GlowSize = g.GlowSize;
    s.Transparency = g.Transparency;
    return s;
}

TsGenState HotState(const TsGeneralData& g) {
    TsGenState s;
    s.Color = g.HotColor;
    s.FontColor = g.HotFontColor[0];
    s.TCLeft = g.HotFontColor[1];
    s.TCTop = g.HotFontColor[2];
    s.TCRight = g.HotFontColor[3];
    s.TCBottom = g.HotFontColor[4];
    s.GradientPercent = g.HotGradientPercent;
    s.GradientData = g.HotGradientData;
    s.GradientArray = g.HotGradientArray;
    s.ImagePercent = g.HotImagePercent;
    s.GlowColor = g.HotGlowColor;
    s.GlowSize = g.HotGlowSize;
    s.Transparency = g.HotTransparency;
    return s;
}

// Runs after every key is assigned. With fewer than 2 states, the hot state is a copy of the
// normal one.
void BuildStates(TsGeneralData& g) {
    ParseGradients(g);
    g.StateValues[0] = NormalState(g);
    g.StateValues[1] = g.States < 2 ? g.StateValues[0] : HotState(g);
}

// A missing or -1 value gives 4; a value inherited from a parent goes through ColorToRGB, as Int
// keys do.
std::int32_t ReadStates(TInheritedValues& inherited, int index) {
    const auto v = inherited.Find(index, "STATES", AcceptInt);
    if (!v) return 4;
    const std::int32_t i = *TryStrToInt(v->value);
    return v->fromParent ? ColorToRGB(i) : i;
}

// With fewer than 2 states, hot keys are skipped and keep the record's defaults. ParentClass is
// stored as written, or empty when absent.
TsGeneralData ReadSection(TInheritedValues& inherited, const Section& s, int index) {
    TsGeneralData g;
    g.SectionName = s.Name;
    g.ParentClass = std::string(TvkOptionsFile::ValueIn(s, "PARENTCLASS").value_or(""));
    g.States = ReadStates(inherited, index);
    for (const TKey& k : kKeys) {
        if (k.hot && g.States < 2) continue;
        if (const auto v = inherited.Find(index, k.name, AcceptFor(k.kind)))
            Assign(k, g, v->value, v->fromParent);
        else
            AssignDefault(k, g);
    }
    BuildStates(g);
    return g;
}

// A common section the skin lacks: its own values, else its parent's in the
// skin, else the defaults.
TsGeneralData ReadCommonSection(TInheritedValues& inherited, const TsGeneralDataArray& sections,
                                const Section& common) {
    TsGeneralData g;
    g.SectionName = common.Name;
    // Stored upper-cased, "-1" when absent. The parent is matched without regard to case among the
    // sections built so far, earlier common sections included.
    g.ParentClass = UpperCase(TvkOptionsFile::ValueIn(common, "PARENTCLASS").value_or("-1"));
    const TsGeneralData* parent = nullptr;
    for (const auto& s : sections)
        if (UpperCase(s.SectionName) == g.ParentClass) {
            parent = &s;
            break;
        }
    const int own = inherited.IndexOf(common.Name);
    g.States = own >= 0 ? ReadStates(inherited, own) : 4;
    for (const TKey& k : kKeys) {
        if (k.hot && g.States < 2) continue;
        // Only the common section's own value is read, not its chain. A parent's value is copied
        // as already resolved.
        const auto v = TvkOptionsFile::ValueIn(common, k.name);
        if (v && AcceptFor(k.kind)(*v))
            Assign(k, g, *v, false);
        else if (parent)
            CopyField(k, g, *parent);
        else
            AssignDefault(k, g);
    }
    BuildStates(g);
    return g;
}

// ------------------------------------------------------------------ GLOBALINFO

template <typename T>
T IntOr(const Section* s, std::string_view key, std::int32_t def) {
    // A missing section, a missing key or a value that does not parse gives the default, which is
    // then cast to T; for example, a missing BORDERWIDTH gives 4.
    if (!s) return static_cast<T>(def);
    const auto v = TvkOptionsFile::ValueIn(*s, key);
    if (!v) return static_cast<T>(def);
    return static_cast<T>(TryStrToInt(*v).value_or(def));
}

std::int16_t StrictOr(const Section* s, std::string_view key, std::string_view def) {
    // Both the value and the default text go through StrToInt, with no fallback to the default
    // when the value does not parse.
    const auto v = s ? TvkOptionsFile::ValueIn(*s, key) : std::nullopt;
    return static_cast<std::int16_t>(StrToInt(v ? *v : def));
}

void ReadGlobalInfo(TsSkinData& d, const TvkOptionsFile& file) {
    const Section* s = file.FindSection("GLOBALINFO");
    const auto text = [&](std::string_view key) {
        // Without a GLOBALINFO section every text is empty and every number takes its default.
        return std::string(s ? TvkOptionsFile::ValueIn(*s, key).value_or("") : "");
    };
    d.Version = StrToFloatDot(text("VERSION"));
    d.Author = text("AUTHOR");
    d.Description = text("DESCRIPTION");
    d.BorderWidth = IntOr<std::int16_t>(s, "BORDERWIDTH", 4);
    d.TitleHeight = IntOr<std::int16_t>(s, "TITLEHEIGHT", 30);
    d.MaxHeight = IntOr<std::int16_t>(s, "MAXHEIGHT", 0);
    // A MAXHEIGHT of 0, given or by default, takes the title height, so 30 by default.
    if (d.MaxHeight == 0) d.MaxHeight = d.TitleHeight;
    d.FormOffset = IntOr<std::int16_t>(s, "FORMOFFSET", PlatformSizingFrameWidth());
    d.AlignOffset = IntOr<std::int16_t>(s, "ALIGNOFFSET", 0);
    d.CenterOffset = IntOr<std::int16_t>(s, "CENTEROFFSET", 0);
    d.BorderMode = IntOr<std::int16_t>(s, "BORDERMODE", 0);
    d.Shadow1Color = IntOr<TColor>(s, "SHADOW1COLOR", 0);
    d.Shadow1Offset = StrictOr(s, "SHADOW1OFFSET", "0");
    d.Shadow1Blur = StrictOr(s, "SHADOW1BLUR", "-1");
    d.Shadow1Transparency = StrictOr(s, "SHADOW1TRANSPARENCY", "0");
    d.BISpace = IntOr<std::int16_t>(s, "BISPACE", 0);
    d.BIVertAlign = IntOr<std::int16_t>(s, "BIVALIGN", 0);
    d.BIRight = IntOr<std::int16_t>(s, "BIRIGHT", 0);
    d.BILeft = IntOr<std::int16_t>(s, "BILEFT", 0);
    d.BITop = IntOr<std::int16_t>(s, "BITOP", 0);
    d.BorderColor = IntOr<TColor>(s, "BORDERCOLOR", 0);
    d.BIKeepHue = IntOr<std::int16_t>(s, "BIKEEPHUE", 0);
    d.BIconCloseGlow = StrictOr(s, "BICONCLOSEGLOW", "0");
    d.BIconCloseGlowMargin = StrictOr(s, "BICONCLOSEGLOWMARGIN", "0");
    d.BIconMaxGlow = StrictOr(s, "BICONMAXGLOW", "0");
    d.BIconMaxGlowMargin = StrictOr(s, "BICONMAXGLOWMARGIN", "0");
    d.BIconMinGlow = StrictOr(s, "BICONMINGLOW", "0");
    d.BIconMinGlowMargin = StrictOr(s, "BICONMINGLOWMARGIN", "0");
}

} // namespace

void LoadSkinData(TvkSkin& skin, const TvkOptionsFile& options, const TvkSkinFiles& files,
                  const TvkLoadSettings& settings, std::vector<std::string>* notices) {
    // Pass 1: image items.
    skin.Clear();
    // SkinFolder is the only skin-wide value kept across the reset.
    const std::string skinFolder = skin.SkinData.SkinFolder;
    skin.SkinData = TsSkinData{};
    skin.SkinData.SkinFolder = skinFolder;
    TLoadNotices loadNotices;
    TPictureStore pictures(loadNotices, settings.MaxPicturePixels);
    // Taken once without caching and only for a non-empty name; a missing file leaves MasterBitmap
    // empty. It must be loaded before the items, since Commit checks items against it.
    if (const auto master = options.ReadValue("GLOBALINFO", "MASTERBITMAP"); master && !master->empty())
        if (auto picture = pictures.Take(files, *master, TPictureRule::Keyed)) skin.MasterBitmap = std::move(*picture);

    // Empty settings text gives an empty file, so every loop over common sections does nothing.
    const TvkOptionsFile common =
        settings.CommonSections.empty() ? TvkOptionsFile() : TvkOptionsFile::Parse(settings.CommonSections);

    TItemReader items(skin, files, pictures, loadNotices);
    for (const auto& s : options.Sections())
        for (const auto& e : s.Entries) {
            // Skipped so the master bitmap's name is not read as an older bitmap item.
            if (s.Name == "GLOBALINFO" && e.Key == "MASTERBITMAP") continue;
            items.Read(s.Name, e.Key, e.Value, false);
        }
    // Common items come after the skin's, use older forms only and share the same picture budget.
    if (settings.CommonFiles) {
        TItemReader commonItems(skin, *settings.CommonFiles, pictures, loadNotices);
        for (const auto& s : common.Sections())
            if (s.Name != "GLOBALINFO")
                for (const auto& e : s.Entries) commonItems.Read(s.Name, e.Key, e.Value, true);
    }

    // Pass 2: patterns.
    ReadPatterns(skin, options, files, pictures, false);
    // Common JPEGs always become patterns, never textures.
    if (settings.CommonFiles) ReadPatterns(skin, common, *settings.CommonFiles, pictures, true);

    // Pass 3: section values.
    ReadGlobalInfo(skin.SkinData, options);
    // Grouped load notices come first, then at most one version notice. For example, version 8
    // gives the newer-skin notice and 7.5 gives none.
    loadNotices.AppendTo(notices);
    if (notices) {
        if (skin.SkinData.Version > 7.99)
            notices->push_back(kNewerSkinVersionNotice);
        else if (skin.SkinData.Version < 7 && settings.NoticeOldVersions)
            notices->push_back(OldSkinVersionNotice(settings.SkinName));
    }
    skin.Sections.clear();
    skin.Sections.reserve(options.Sections().size() + common.Sections().size());
    // Chains are built from the skin file only; common sections never take part in them.
    TInheritedValues inherited(options);
    for (std::size_t i = 0; i < options.Sections().size(); ++i)
        skin.Sections.push_back(ReadSection(inherited, options.Sections()[i], int(i)));
    for (const auto& s : common.Sections()) {
        // A common section is skipped when the skin file has a section of that name, or when
        // SectionIndexOf already finds one among the built sections.
        if (inherited.IndexOf(s.Name) >= 0 || skin.SectionIndexOf(s.Name) >= 0) continue;
        TsGeneralData g = ReadCommonSection(inherited, skin.Sections, s);
        skin.Sections.push_back(std::move(g));
    }
    // These steps need every section built; cached indices are filled last, after the colour
    // changes.
    skin.ResolveSectionItems();
    RotateSkinHue(skin, settings.HueOffset);
    ShiftSkinSaturation(skin, settings.Saturation);
    skin.FillCachedIndices();
}

} // namespace vk
