#pragma once
// A full skin described as a palette and a few shape choices. BuildFullSkin
// turns one into every section the library and the two programs name; a new
// colour scheme is a new TsgTheme.

#include "paint/vkTypes.h"
#include "tools/skingen/sgSkinWriter.h"

#include <string>

namespace vk::skingen {

struct TsgPalette {
    TColor Face, Text, FaceLight, FaceDark, Disabled;
    TColor Window, WindowText;
    TColor Border, BorderHot, BorderFocus;
    TColor Accent, AccentText;
    TColor Button1, Button2, ButtonText;
    TColor Hot1, Hot2, HotText;
    TColor Down1, Down2;
    TColor Title1, Title2, TitleText;      // active form
    TColor Idle1, Idle2, IdleText;         // inactive form
    TColor Menu, MenuText, MenuBar;
    TColor Bar1, Bar2, BarText;            // navigation bar
    TColor Progress1, Progress2;
    TColor Hint, HintText;
    TColor Link, LinkHot;
    TColor CloseHot;
    TColor Glow;
};

struct TsgTheme {
    std::string Name, Author, Description;
    TsgPalette P;
    bool Masked = false;  // soft-edged masks with a mask row; else keyed one-pixel outlines
    float Radius = 0;     // corner radius of controls
    bool Gloss = false;   // two-tone gradients with a highlight line
    bool Fades = false;   // state changes fade
    bool Glows = false;   // buttons and title buttons glow
    int TitleHeight = 28;
    int BorderWidth = 4;
    int FadeSteps = 6;
};

// Every section and GLOBALINFO item; textures and extended borders are added
// on top by the skins that have them.
void BuildFullSkin(TsgSkinWriter& w, const TsgTheme& t);

// Gradient texts (five words per piece).
std::string VerticalGradient(TColor top, TColor bottom);
std::string HorizontalGradient(TColor left, TColor right);
std::string GlossGradient(TColor top1, TColor top2, TColor bottom1, TColor bottom2);
std::string TriangleGradient(TColor topLeft, TColor centre, TColor topRight, TColor bottomRight, TColor bottomLeft);

// A section's values, written in the order given.
class TsgSection {
public:
    TsgSection(TsgSkinWriter& w, std::string name) : w_(w), name_(std::move(name)) {}
    TsgSection& V(const std::string& key, const std::string& value) {
        w_.Set(name_, key, value);
        return *this;
    }
    TsgSection& V(const std::string& key, long long value) { return V(key, std::to_string(value)); }
    TsgSection& Parent(const std::string& p) { return V("PARENTCLASS", p); }
    TsgSection& States(int n) { return V("STATES", n); }
    TsgSection& Color(TColor c) { return V("COLOR", c); }
    TsgSection& Hot(TColor c) { return V("HOTCOLOR", c); }
    TsgSection& Font(TColor c) { return V("FONTCOLOR", c); }
    TsgSection& HotFont(TColor c) { return V("HOTFONTCOLOR", c); }
    TsgSection& Grad(const std::string& g, int percent = 100) {
        return V("GRADIENTDATA", g).V("GRADIENTPERCENT", percent);
    }
    TsgSection& HotGrad(const std::string& g, int percent = 100) {
        return V("HOTGRADIENTDATA", g).V("HOTGRADIENTPERCENT", percent);
    }
    TsgSection& Transparent(int normal, int hot = -1) {
        V("TRANSPARENCY", normal);
        if (hot >= 0) V("HOTTRANSPARENCY", hot);
        return *this;
    }
    TsgSection& Fade(int steps) { return V("FADINGENABLED", 1).V("FADINGITERATIONS", steps); }
    const std::string& Name() const { return name_; }

private:
    TsgSkinWriter& w_;
    std::string name_;
};

} // namespace vk::skingen
