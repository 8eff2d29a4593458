#pragma once
// One skin being generated: its options document, its master picture (items
// packed into it shelf by shelf, in the order they are added, so the same
// recipes always give the same bytes) and the pictures kept in files of their
// own. Each Add... method writes the item's value in one of the options
// file's image-item forms.

#include "paint/vkBitmap.h"
#include "paint/vkTypes.h"
#include "skin/vkOptionsFile.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vk::skingen {

struct TsgMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    static TsgMargins All(int m) { return {m, m, m, m}; }
};

class TsgSkinWriter {
public:
    // An empty master name makes a skin without master picture (and without
    // GLOBALINFO unless a value is written there).
    TsgSkinWriter(std::string name, std::string masterName, int masterWidth = 512);

    const std::string& Name() const { return name_; }

    // Plain values.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void Set(const std::string& section, const std::string& key, long long value);

    // Items in the master picture. `picture` holds the frames side by side
    // and, for maskRows 1, their mask row below.
    // "^" form: a nine-slice border.
    void AddMask(const std::string& section, const std::string& key, const TvkBitmap& picture, int frames,
                 int maskRows, TsgMargins margins, int drawMode);
    // "@" form: a glyph.
    void AddGlyph(const std::string& section, const std::string& key, const TvkBitmap& picture, int frames,
                  int maskRows);
    // "~" form: a texture with its fill mode.
    void AddTexture(const std::string& section, const std::string& key, const TvkBitmap& picture, int fillMode,
                    int maskRows);
    // "#" form: the older rectangle with frame count, mask rows, border
    // width and fill mode in parentheses.
    void AddOlderRect(const std::string& section, const std::string& key, const TvkBitmap& picture, int frames,
                      int maskRows, int borderWidth, int fillMode);
    // The same picture under another key (a second value naming its rectangle).
    void Reuse(const std::string& section, const std::string& key, const std::string& fromSection,
                    const std::string& fromKey);

    // Items in files of their own. "!" form (PNG or BMP by the file name).
    void AddOwnPicture(const std::string& section, const std::string& key, const std::string& file,
                       const TvkBitmap& picture, int frames, int maskRows, int kind, TsgMargins margins,
                       int fillMode);
    // The older bitmap form: the value is the file name alone (3 frames
    // above a mask row; the loader computes the margins).
    void AddOlderBitmap(const std::string& section, const std::string& key, const std::string& file,
                        const TvkBitmap& picture);
    // A JPEG picture under any key.
    void AddJpeg(const std::string& section, const std::string& key, const std::string& file,
                 std::vector<std::uint8_t> bytes);

    // Writes the folder (created; existing files of the same names replaced)
    // and returns the names of the files written.
    std::vector<std::string> WriteFolder(const std::filesystem::path& folder) const;

    // The value written for a key (for tests and reuse); empty when absent.
    std::string Value(const std::string& section, const std::string& key) const;

private:
    TRect Place(const TvkBitmap& picture);
    static std::string Digits(int value, int width);

    std::string name_;
    std::string masterName_;
    int masterWidth_;
    TvkOptionsFile options_;
    TvkBitmap master_; // 32-bit while building
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0, usedH_ = 0;
    std::map<std::string, std::vector<std::uint8_t>> files_;
};

} // namespace vk::skingen
