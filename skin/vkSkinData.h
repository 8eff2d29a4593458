#pragma once
// The records of a loaded skin: one TsGeneralData per section, one TsMaskData
// per image item, one TsPatternData per large JPEG texture, the skin-wide
// TsSkinData and the indices cached after every load. TvkSkin (vkSkin.h) owns
// them; painters keep only indices into its arrays.

#include "paint/vkBitmap.h"
#include "paint/vkGradientTypes.h"
#include "paint/vkTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vk {

class TvkSkin;

// A parsed gradient that several fields share: copying a TsGradArray refers to
// the same pieces, so the flat fields of a section and its StateValues entry
// see one change once (recolouring relies on that). Never null.
class TsGradArray {
public:
    TsGradArray() : pieces_(std::make_shared<TsGradPieces>()) {}
    explicit TsGradArray(TsGradPieces pieces) : pieces_(std::make_shared<TsGradPieces>(std::move(pieces))) {}

    TsGradPieces& Pieces() { return *pieces_; }
    const TsGradPieces& Pieces() const { return *pieces_; }
    std::size_t size() const { return pieces_->size(); }
    bool empty() const { return pieces_->empty(); }
    TsGradPiece& operator[](std::size_t i) { return (*pieces_)[i]; }
    const TsGradPiece& operator[](std::size_t i) const { return (*pieces_)[i]; }
    auto begin() { return pieces_->begin(); }
    auto end() { return pieces_->end(); }
    auto begin() const { return pieces_->cbegin(); }
    auto end() const { return pieces_->cend(); }
    bool SharesWith(const TsGradArray& other) const { return pieces_ == other.pieces_; }

private:
    std::shared_ptr<TsGradPieces> pieces_;
};

// The visual values of a section in one state.
struct TsGenState {
    TColor Color = 0;
    TColor FontColor = 0;
    TColor TCLeft = -1, TCTop = -1, TCRight = -1, TCBottom = -1;
    std::int32_t GradientPercent = 0;
    std::string GradientData;
    TsGradArray GradientArray;
    std::int32_t ImagePercent = 0;
    TColor GlowColor = 0;
    std::uint8_t GlowSize = 0;
    std::int32_t Transparency = 0;
};

// Index 0 normal, 1 hot.
using TsProps = std::array<TsGenState, 2>;

// Text colour, then the left, top, right and bottom contour colours.
using TsFontColors = std::array<TColor, 5>;

struct TsGeneralData {
    std::string ParentClass;
    std::string SectionName;
    std::int32_t States = 4;
    TsProps StateValues;
    bool GiveOwnFont = false;
    bool ReservedBoolean = false;
    bool ShowFocus = false;
    std::int32_t Glow = 0;
    std::int32_t GlowMargin = 0;
    std::int32_t BorderItem = -1;
    std::int32_t ImgTopLeft = -1, ImgTopRight = -1, ImgBtmLeft = -1, ImgBtmRight = -1;
    TColor Color = 0xFFFFFF;
    std::int32_t Transparency = 0;
    std::int32_t GradientPercent = 0;
    std::string GradientData = " ";
    TsGradArray GradientArray;
    std::int32_t ImagePercent = 0;
    TsFontColors FontColor{0, -1, -1, -1, -1};
    TColor HotColor = 0;
    std::int32_t HotTransparency = 0;
    std::int32_t HotGradientPercent = 0;
    std::string HotGradientData;
    TsGradArray HotGradientArray;
    std::int32_t HotImagePercent = 0;
    TsFontColors HotFontColor{0, 0, 0, 0, 0};
    bool FadingEnabled = false;
    std::int32_t FadingIterations = 5;
    TColor HotGlowColor = 0;
    TColor GlowColor = 0xFFFFFF;
    std::uint8_t HotGlowSize = 0;
    std::uint8_t GlowSize = 0;
};

// The kinds of image items (TsMaskData::ItemKind).
enum TImageKind : std::uint8_t {
    ikBorderMask = 0, // nine-slice with margins
    ikTexture = 1,
    ikGlyph = 2,
    ikPicture = 3,     // no margins
    ikPictureNoMask = 4
};

struct TsMaskData {
    // Null: a rectangle of the master bitmap. Items that name the same file
    // share one picture.
    std::shared_ptr<TvkBitmap> OwnPicture;
    std::string SectionName;
    std::string KeyName;
    TRect ItemRect;
    std::int16_t FrameCount = 0;
    std::int16_t MaskRows = 0;
    std::int16_t BorderWidth = 0;
    std::int16_t FillMode = 0;
    std::uint8_t ItemKind = ikBorderMask;
    const TvkSkin* OwnerManager = nullptr;
    std::int16_t WL = 0, WT = 0, WR = 0, WB = 0;
};

struct TsPatternData {
    std::shared_ptr<TvkBitmap> Picture; // may be shared with texture items
    std::string SectionName;
    std::string KeyName;
};

struct TsSkinData {
    std::string SkinFolder; // with a trailing backslash; empty for an internal skin
    bool Active = false;
    double Version = 0;
    std::string Author;
    std::string Description;
    TColor Shadow1Color = 0;
    std::int16_t Shadow1Offset = 0;
    std::int16_t Shadow1Blur = -1;
    std::int16_t Shadow1Transparency = 0;
    std::int16_t BorderWidth = 4;
    std::int16_t TitleHeight = 30;
    std::int16_t MaxHeight = 0;
    std::int16_t FormOffset = 0;
    std::int16_t AlignOffset = 0;
    std::int16_t CenterOffset = 0;
    std::int16_t BorderMode = 0;
    TColor BorderColor = 0;
    std::int16_t BISpace = 0;
    std::int16_t BIVertAlign = 0;
    std::int16_t BIRight = 0, BILeft = 0, BITop = 0;
    std::int16_t BIKeepHue = 0;
    std::int16_t BIconCloseGlow = 0, BIconCloseGlowMargin = 0;
    std::int16_t BIconMaxGlow = 0, BIconMaxGlowMargin = 0;
    std::int16_t BIconMinGlow = 0, BIconMinGlowMargin = 0;
};

// The fields of CachedSkinIndices as (type, name); one list serves the record,
// its reset and the tools that print it.
#define VK_CACHED_SKIN_INDICES(X)                                                                   \
    X(std::int16_t, GlobalInfoSection) X(std::int16_t, ExBorderItem)                                \
    X(std::int16_t, TabTopSection) X(std::int16_t, TabBottomSection)                                \
    X(std::int16_t, TabLeftSection) X(std::int16_t, TabRightSection)                                \
    X(std::int16_t, TabTopBorder) X(std::int16_t, TabBottomBorder)                                  \
    X(std::int16_t, TabLeftBorder) X(std::int16_t, TabRightBorder)                                  \
    X(std::int16_t, ScrollBtnTopSection) X(std::int16_t, ScrollBtnBottomSection)                    \
    X(std::int16_t, ScrollBtnLeftSection) X(std::int16_t, ScrollBtnRightSection)                    \
    X(std::int16_t, ScrollBtnTopBorder) X(std::int16_t, ScrollBtnBottomBorder)                      \
    X(std::int16_t, ScrollBtnLeftBorder) X(std::int16_t, ScrollBtnRightBorder)                      \
    X(std::int16_t, ScrollBtnTopTexture) X(std::int16_t, ScrollBtnBottomTexture)                    \
    X(std::int16_t, ScrollBtnLeftTexture) X(std::int16_t, ScrollBtnRightTexture)                    \
    X(std::int16_t, ScrollBtnTopHotTexture) X(std::int16_t, ScrollBtnBottomHotTexture)              \
    X(std::int16_t, ScrollBtnLeftHotTexture) X(std::int16_t, ScrollBtnRightHotTexture)              \
    X(std::int16_t, ScrollBtnTopGlyph) X(std::int16_t, ScrollBtnBottomGlyph)                        \
    X(std::int16_t, ScrollBtnLeftGlyph) X(std::int16_t, ScrollBtnRightGlyph)                        \
    X(std::int16_t, ScrollSliderVSection) X(std::int16_t, ScrollSliderHSection)                     \
    X(std::int16_t, ScrollSliderVBorder) X(std::int16_t, ScrollSliderHBorder)                       \
    X(std::int16_t, ScrollSliderVGlyph) X(std::int16_t, ScrollSliderHGlyph)                         \
    X(std::int16_t, ScrollSliderHTexture) X(std::int16_t, ScrollSliderHHotTexture)                  \
    X(std::int16_t, ScrollSliderVTexture) X(std::int16_t, ScrollSliderVHotTexture)                  \
    X(std::int16_t, ScrollBar1HSection) X(std::int16_t, ScrollBar1VSection)                         \
    X(std::int16_t, ScrollBar2HSection) X(std::int16_t, ScrollBar2VSection)                         \
    X(std::int16_t, ScrollBar1HBorder) X(std::int16_t, ScrollBar1VBorder)                           \
    X(std::int16_t, ScrollBar2HBorder) X(std::int16_t, ScrollBar2VBorder)                           \
    X(std::int16_t, ScrollBar1HTexture) X(std::int16_t, ScrollBar1VTexture)                         \
    X(std::int16_t, ScrollBar2HTexture) X(std::int16_t, ScrollBar2VTexture)                         \
    X(std::int16_t, ScrollBar1HHotTexture) X(std::int16_t, ScrollBar1VHotTexture)                   \
    X(std::int16_t, ScrollBar2HHotTexture) X(std::int16_t, ScrollBar2VHotTexture)                   \
    X(std::int16_t, BoxCheckedItem) X(std::int16_t, BoxUncheckedItem) X(std::int16_t, BoxGrayedItem) \
    X(std::int16_t, RadioCheckedItem) X(std::int16_t, RadioUncheckedItem)                           \
    X(std::int16_t, RadioGrayedItem) X(std::int16_t, SmallCheckedItem)                              \
    X(std::int16_t, SmallUncheckedItem) X(std::int16_t, SmallGrayedItem)                            \
    X(std::int32_t, ComboBtnSection) X(std::int32_t, ComboBtnBorderItem)                            \
    X(std::int32_t, ComboBtnTexture) X(std::int32_t, ComboBtnHotTexture) X(std::int32_t, ComboBoxGlyph)

struct CachedSkinIndices {
#define VK_DECLARE_INDEX(type, name) type name = -1;
    VK_CACHED_SKIN_INDICES(VK_DECLARE_INDEX)
#undef VK_DECLARE_INDEX
};

using TsGeneralDataArray = std::vector<TsGeneralData>;
using TsMaskArray = std::vector<TsMaskData>;
using TsPatternArray = std::vector<TsPatternData>;

// Geometry of one image item.
int MaskFrameWidth(const TsMaskData& m);
int MaskFrameHeight(const TsMaskData& m);
int MaskMarginLeft(const TsMaskData& m);
int MaskMarginTop(const TsMaskData& m);
int MaskMarginRight(const TsMaskData& m);
int MaskMarginBottom(const TsMaskData& m);

} // namespace vk
