/*
 * Builds one skin in memory and writes it out as a folder. Values go into options_ through Set.
 * Pictures either go into one master bitmap, where Place packs them shelf by shelf in call order,
 * or into files_ as encoded bytes. Each Add... method first places or encodes its picture, then
 * writes a value string that names the item's rectangle or file. WriteFolder comes last and reads
 * all of this state. Because placement follows call order only, the same sequence of calls always
 * gives the same rectangles and bytes.
 */
#include "tools/skingen/sgSkinWriter.h"

#include "paint/vkPicture.h"
#include "tools/skingen/sgPictures.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vk::skingen {

namespace {

// Place adds this gap to the right of every item and to every shelf's height, so neighbouring
// items never touch.
constexpr int kGap = 1;              // key-coloured pixels between items
constexpr int kMaxMasterHeight = 4096;
// The constructor fills the whole master with this value, so gaps and unused space keep it.
constexpr std::uint32_t kKeyPixel = 0xFFFF00FF;

// Only the characters of s are upper-cased, so tail must be given in upper case: "a.png" matches
// ".PNG", but a lower-case tail never matches letters.
bool EndsWithNoCase(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// The file is truncated if it exists. The stream state is checked once after the write, so both a
// failed open and a failed write throw a runtime_error naming the file.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

} // namespace

TsgSkinWriter::TsgSkinWriter(std::string name, std::string masterName, int masterWidth)
    : name_(std::move(name)), masterName_(std::move(masterName)), masterWidth_(masterWidth) {
    // The master is allocated at the full kMaxMasterHeight and only later cropped by WriteFolder
    // to the rows in use. MASTERBITMAP is written only when there is a master.
    if (!masterName_.empty()) {
        master_ = TvkBitmap(masterWidth_, kMaxMasterHeight);
        for (int y = 0; y < master_.Height(); ++y) std::fill_n(master_.Row32(y), master_.Width(), kKeyPixel);
        Set("GLOBALINFO", "MASTERBITMAP", masterName_);
    }
}

void TsgSkinWriter::Set(const std::string& section, const std::string& key, const std::string& value) {
    options_.WriteValue(section, key, value);
}

void TsgSkinWriter::Set(const std::string& section, const std::string& key, long long value) {
    Set(section, key, std::to_string(value));
}

// An absent key and a key set to an empty string both give an empty result.
std::string TsgSkinWriter::Value(const std::string& section, const std::string& key) const {
    const auto v = options_.ReadValue(section, key);
    return v ? std::string(*v) : std::string();
}

// The value is zero-padded on the left: Digits(7, 4) gives "0007". Digits(12345, 4) throws, and so
// does any negative value, so one-digit fields accept only 0 to 9.
std::string TsgSkinWriter::Digits(int value, int width) {
    std::string s = std::to_string(value);
    if (value < 0 || int(s.size()) > width) throw std::out_of_range("value does not fit its fixed-width field");
    return std::string(std::size_t(width) - s.size(), '0') + s;
}

// Items are laid left to right; one that does not fit starts a new shelf below the tallest item so
// far. For example, with width 512 and shelfX_ 500, a 20-wide item needs 500 + 20 + 1 > 512, so it
// moves to x 0 at shelfY_ + shelfH_. An item as wide as the master is rejected because the gap
// must fit too.
TRect TsgSkinWriter::Place(const TvkBitmap& picture) {
    if (master_.Empty()) throw std::logic_error(name_ + ": an item in the master picture needs a master picture");
    if (picture.Width() + kGap > masterWidth_) throw std::out_of_range(name_ + ": item wider than the master picture");
    if (shelfX_ + picture.Width() + kGap > masterWidth_) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    const TRect r = Bounds(shelfX_, shelfY_, picture.Width(), picture.Height());
    // The check runs after any move to a new shelf, so a full master throws before any pixel is
    // copied.
    if (r.Bottom + kGap > master_.Height()) throw std::out_of_range(name_ + ": master picture full");
    // Each row is copied as four bytes per pixel into the 32-bit master at the item's offset.
    for (int y = 0; y < picture.Height(); ++y)
        std::memcpy(master_.Row32(r.Top + y) + r.Left, picture.Row32(y), std::size_t(picture.Width()) * 4);
    shelfX_ += picture.Width() + kGap;
    // shelfH_ is the tallest item on the shelf plus the gap. usedH_ is the lowest row used plus
    // the gap; WriteFolder crops the master to it.
    shelfH_ = std::max(shelfH_, picture.Height() + kGap);
    usedH_ = std::max(usedH_, r.Bottom + kGap);
    return r;
}

void TsgSkinWriter::AddMask(const std::string& section, const std::string& key, const TvkBitmap& picture,
                            int frames, int maskRows, TsgMargins m, int drawMode) {
    const TRect r = Place(picture);
    // The value has four 4-digit rectangle fields and four 4-digit margins, then one digit each
    // for frames, mask rows and draw mode, then a literal 1. Margins above 9999, or frames above
    // 9, throw from Digits.
    const std::string value = "^" + Digits(r.Left, 4) + "^" + Digits(r.Top, 4) + "^" + Digits(r.Right, 4) + "^" +
                              Digits(r.Bottom, 4) + "^" + Digits(m.Left, 4) + "^" + Digits(m.Top, 4) + "^" +
                              Digits(m.Right, 4) + "^" + Digits(m.Bottom, 4) + "^" + Digits(frames, 1) + "^" +
                              Digits(maskRows, 1) + "^" + Digits(drawMode, 1) + "^1";
    Set(section, key, value);
}

void TsgSkinWriter::AddGlyph(const std::string& section, const std::string& key, const TvkBitmap& picture,
                             int frames, int maskRows) {
    const TRect r = Place(picture);
    // The "@" value has only the rectangle, the frame count and the mask rows, with no margins.
    Set(section, key,
        "@" + Digits(r.Left, 4) + "@" + Digits(r.Top, 4) + "@" + Digits(r.Right, 4) + "@" + Digits(r.Bottom, 4) +
            "@" + Digits(frames, 1) + "@" + Digits(maskRows, 1));
}

void TsgSkinWriter::AddTexture(const std::string& section, const std::string& key, const TvkBitmap& picture,
                               int fillMode, int maskRows) {
    const TRect r = Place(picture);
    // The fill mode gets two digits, so it must be 0 to 99.
    Set(section, key,
        "~" + Digits(r.Left, 4) + "~" + Digits(r.Top, 4) + "~" + Digits(r.Right, 4) + "~" + Digits(r.Bottom, 4) +
            "~" + Digits(fillMode, 2) + "~" + Digits(maskRows, 1));
}

void TsgSkinWriter::AddOlderRect(const std::string& section, const std::string& key, const TvkBitmap& picture,
                                 int frames, int maskRows, int borderWidth, int fillMode) {
    const TRect r = Place(picture);
    // Unlike the other forms, the numbers are unpadded decimal, so this form puts no width limit
    // on them.
    Set(section, key,
        "#RECT (" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
            std::to_string(r.Bottom) + ") (" + std::to_string(frames) + "," + std::to_string(maskRows) + "," +
            std::to_string(borderWidth) + "," + std::to_string(fillMode) + ")");
}

void TsgSkinWriter::Reuse(const std::string& section, const std::string& key, const std::string& fromSection,
                               const std::string& fromKey) {
    // The stored string is copied, so the new key names the same rectangle without placing the
    // picture again. The source key must already be set; otherwise this throws.
    const std::string v = Value(fromSection, fromKey);
    if (v.empty()) throw std::logic_error(name_ + ": nothing to reuse at " + fromSection + "/" + fromKey);
    Set(section, key, v);
}

void TsgSkinWriter::AddOwnPicture(const std::string& section, const std::string& key, const std::string& file,
                                  const TvkBitmap& picture, int frames, int maskRows, int kind, TsgMargins m,
                                  int fillMode) {
    // Nothing is placed in the master, so this works for skins without one. Adding the same file
    // name again replaces the earlier bytes.
    files_[file] = EndsWithNoCase(file, ".PNG") ? WritePng(picture) : WriteBmp(picture);
    Set(section, key,
        "!" + file + "!" + std::to_string(frames) + "!" + std::to_string(maskRows) + "!" + std::to_string(kind) +
            "!" + std::to_string(m.Left) + "!" + std::to_string(m.Top) + "!" + std::to_string(m.Right) + "!" +
            std::to_string(m.Bottom) + "!" + std::to_string(fillMode));
}

void TsgSkinWriter::AddOlderBitmap(const std::string& section, const std::string& key, const std::string& file,
                                   const TvkBitmap& picture) {
    // 32-bit pictures are reduced to 24 bits before BMP encoding; any other format is cloned and
    // encoded as it is.
    files_[file] = WriteBmp(picture.PixelFormat() == TPixelFormat::pf32bit ? To24(picture) : picture.Clone());
    Set(section, key, file);
}

void TsgSkinWriter::AddJpeg(const std::string& section, const std::string& key, const std::string& file,
                            std::vector<std::uint8_t> bytes) {
    files_[file] = std::move(bytes);
    Set(section, key, file);
}

std::vector<std::string> TsgSkinWriter::WriteFolder(const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    std::vector<std::string> written;
    const std::string text = options_.Text();
    // The files are written in a fixed order: Options.dat, then the master, then files_ in map
    // (name) order. The returned list follows the same order.
    WriteBytes(folder / "Options.dat", std::vector<std::uint8_t>(text.begin(), text.end()));
    written.push_back("Options.dat");
    if (!masterName_.empty()) {
        // Only the rows in use; the key colour fills the gaps.
        TvkBitmap used(masterWidth_, std::max(usedH_, 1));
        for (int y = 0; y < used.Height(); ++y)
            std::memcpy(used.Row32(y), master_.Row32(y), std::size_t(masterWidth_) * 4);
        WriteBytes(folder / masterName_, WriteBmp(To24(used)));
        written.push_back(masterName_);
    }
    // These files are written last, so an entry named like Options.dat or the master overwrites
    // that file.
    for (const auto& [name, bytes] : files_) {
        WriteBytes(folder / name, bytes);
        written.push_back(name);
    }
    return written;
}

} // namespace vk::skingen
