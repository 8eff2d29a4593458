// What the skinned-control protocol costs beyond painting: the cached image
// of a 120 x 32 control with a caption, rebuilt over a textured parent,
// against painting its section alone at the same size. Runs under Wine;
// the two cases alternate in batches so both see the same machine noise.

#include "framework/vkSkinnedControl.h"
#include "framework/vkParentBackground.h"
#include "framework/vkControlPaint.h"
#include "paint/sZudevGraph.h"
#include "paint/vkPicture.h"
#include "paint/win32/vkGdiPaint.h"
#include "skin/vkFiles.h"
#include "skin/win32/sSkinManager.h"
#include "vcl/vclApplication.h"
#include "vcl/vclForm.h"
#include "vkBenchTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace vk;
using vk::bench::Median;
using vk::bench::TimeBatch;

namespace {

// Used both as the textured parent and as the measured control; the options written below have a
// section with the class name in upper case.
class TCaptionedControl : public TsSkinned<TCustomControl> {
    VK_CLASS(TCaptionedControl, TsSkinned<TCustomControl>)
public:
    // The parent is set at once, so creating one with a parent puts it in that window.
    explicit TCaptionedControl(TWinControl* parent) : TsSkinned(parent) { SetParent(parent); }
    // Switched off by the bare case for one rebuild only, then back on.
    bool WithCaption = true;
    // What a paint does when the background changed, without the copy to the screen.
    void Rebuild() {
        // Set on every call, so each timed rebuild starts from a changed background.
        SkinData()->BackgroundChanged = true;
        RebuildCache(*SkinData(), *this);
    }

protected:
    // The state argument is ignored; the caption is centred on one line over the whole cached
    // image.
    void PaintContent(TvkBitmap& cache, int) override {
        if (!WithCaption)
            return;
        TextOnBitmap32(cache, "Сохранить", Rect(0, 0, cache.Width(), cache.Height()), font_,
                       tfCenter | tfVCenter | tfSingleLine, 0x202020);
    }

private:
    // Built once with the control, unlike the caption case's font, which is made on every call.
    TvkFont font_;
};

// Writes a master bitmap and an Options.dat into the folder; create_directories does nothing if
// the folder is already there.
void WriteSkin(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    TvkBitmap master = NewBitmap32(64, 64);
    // Each channel fits in a byte: x and y stay below 64, so x * 4 is at most 252.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            master.Row32(y)[x] = 0xFF000000u | std::uint32_t((x * 4) << 16 | (y * 4) << 8 | ((x ^ y) & 0xFF));
    // Three cells 12 pixels apart each get kKeyPixel at rows and columns 0, 1, 10 and 11.
    for (int f = 0; f < 3; ++f)
        for (int y : {0, 1, 10, 11})
            for (int x : {0, 1, 10, 11})
                master.Row32(y)[f * 12 + x] = kKeyPixel;
    const auto bmp = WriteBmp(master);
    WriteFileBytes(folder / "MASTER.BMP", bmp.data(), bmp.size());
    // Three sections: GLOBALINFO names the master bitmap, TEXTURED has one state,
    // TCAPTIONEDCONTROL has three; every line ends in CR LF.
    const std::string options =
        "[GLOBALINFO]\r\nVERSION=7.31\r\nMASTERBITMAP=MASTER.BMP\r\n"
        "[TEXTURED]\r\nSTATES=1\r\nIMAGEPERCENT=100\r\nPATTERN=~0000~0012~0064~0064~00~0\r\n"
        "[TCAPTIONEDCONTROL]\r\nSTATES=3\r\nCOLOR=12632256\r\nGRADIENTPERCENT=50\r\n"
        "GRADIENTDATA=16777215;12632256;100;0;0;\r\n"
        "BORDERSMASK=^0000^0000^0036^0012^0004^0004^0004^0004^3^0^0^0\r\n";
    WriteFileBytes(folder / "Options.dat", options.data(), options.size());
}

} // namespace

int main() {
    // Static, so the rasteriser outlives every control that draws text; installed only when none
    // is set.
    static TGdiTextRasteriser gdi;
    if (!TextRasteriser())
        SetTextRasteriser(&gdi);
    const auto root = std::filesystem::temp_directory_path() / "vk-bench-skinned";
    // Written again on each run, over any earlier copy in the temporary folder.
    WriteSkin(root / "Bench");
    RoZiroVudediz manager(nullptr);
    manager.SetIsDefault(true);
    manager.SetSkinDirectory(PathToUtf8(root));
    manager.SetSkinName("Bench");
    if (!manager.Active()) {
        std::fprintf(stderr, "the benchmark skin did not load\n");
        return 1;
    }
    TForm form(&Application());
    form.SetBounds(0, 0, 400, 300);
    // The parent takes the TEXTURED section and an empty caption, so it gives a textured
    // background with no text.
    auto* parent = new TCaptionedControl(&form);
    parent->SkinData()->ControlKind = 51;
    parent->SkinData()->SetSkinSection("TEXTURED");
    parent->SetBounds(0, 0, 300, 200);
    parent->SetCaption("");
    // Placed at (17, 23), and the section request uses the same offset, so both cases paint over
    // the same part of the parent's texture.
    auto* control = new TCaptionedControl(parent);
    control->SetBounds(17, 23, 120, 32);
    form.Show();
    // Paints the form and every child once before any batch is timed.
    RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);

    TsCommonData& data = *control->SkinData();
    // Taken once, before timing, so the PaintSection case does not include its cost.
    const TCacheInfo ci = ParentCacheInfo(data);
    TvkBitmap alone = NewBitmap32(120, 32);
    const TvkSectionPaint request{.Skin = &manager.Skin(),
                                  .Section = data.SectionIndex,
                                  .Target = &alone,
                                  .Parent = ci,
                                  .Offset = TPoint{control->Left(), control->Top()}};
    const auto paintSection = [&] { PaintSection(request); };
    const auto rebuild = [&] { control->Rebuild(); };
    const auto caption = [&] {
        TvkFont font;
        TextOnBitmap32(alone, "Сохранить", Rect(0, 0, 120, 32), font, tfCenter | tfVCenter | tfSingleLine, 0x202020);
    };
    const auto bare = [&] {
        control->WithCaption = false;
        control->Rebuild();
        control->WithCaption = true;
    };
    std::vector<double> section, rebuiltBare, text, rebuilt;
    // 41 rounds, so each median is the 21st value of the sorted batches.
    for (int round = 0; round < 41; ++round) {
        section.push_back(TimeBatch(paintSection, 200));
        rebuiltBare.push_back(TimeBatch(bare, 200));
        text.push_back(TimeBatch(caption, 200));
        rebuilt.push_back(TimeBatch(rebuild, 200));
    }
    const double s = Median(section), b = Median(rebuiltBare), t = Median(text), r = Median(rebuilt);
    std::printf("120x32 control over a textured parent (median of 41 batches of 200 calls)\n");
    std::printf("  PaintSection alone                      %8.2f us\n", s);
    std::printf("  cache rebuild, no caption               %8.2f us   %5.2f x PaintSection\n", b, b / s);
    std::printf("  caption alone (GDI text)                %8.2f us\n", t);
    // Compared against PaintSection and the caption together, the two parts a rebuild with a
    // caption adds up to.
    std::printf("  cache rebuild with caption              %8.2f us   %5.2f x (PaintSection + caption)\n", r,
                r / (s + t));
    return 0;
}
