// Every section of a full skin from a theme. Sections are written family by
// family in the order a reader of the options file expects them: skin-wide
// values, forms and titles, containers, buttons, edits, bars, pages, scroll
// bars, lists and menus.
#include "tools/skingen/sgTheme.h"

#include "tools/skingen/sgPictures.h"
#include "tools/skingen/sgRecipes.h"

#include <cmath>

namespace vk::skingen {

// The two gradient builders differ only in the fourth field, 0 for vertical and 1 for horizontal;
// both are one segment at 100.
std::string VerticalGradient(TColor top, TColor bottom) {
    return std::to_string(top) + ";" + std::to_string(bottom) + ";100;0;0";
}
std::string HorizontalGradient(TColor left, TColor right) {
    return std::to_string(left) + ";" + std::to_string(right) + ";100;1;0";
}
// Two vertical segments, 45 and 55, that together cover 100: the top pair and then the bottom
// pair.
std::string GlossGradient(TColor top1, TColor top2, TColor bottom1, TColor bottom2) {
    return std::to_string(top1) + ";" + std::to_string(top2) + ";45;0;0;" + std::to_string(bottom1) + ";" +
           std::to_string(bottom2) + ";55;0;0";
}
// Five segments run from each colour to the next, the last wrapping back: i = 4 yields
// bottomLeft;topLeft;0;2;0, the other four carry 24 in the third field.
std::string TriangleGradient(TColor topLeft, TColor centre, TColor topRight, TColor bottomRight, TColor bottomLeft) {
    const TColor c[5] = {topLeft, centre, topRight, bottomRight, bottomLeft};
    std::string s;
    for (int i = 0; i < 5; ++i) {
        // The separator comes before every segment but the first, so the string neither starts nor
        // ends with one.
        if (i) s += ";";
        s += std::to_string(c[i]) + ";" + std::to_string(c[(i + 1) % 5]) + ";" + (i < 4 ? "24" : "0") + ";2;0";
    }
    return s;
}

namespace {

// Drawing helpers bound to one theme.
class TsgKit {
public:
    // The kit holds only references: the writer and the theme, with its palette, must outlive it.
    TsgKit(TsgSkinWriter& w, const TsgTheme& t) : w_(w), t_(t), p_(t.P) {}

    // Masked themes leave room for the curve: radius 3 gives 4, radius 0 gives max(2, 1) = 2;
    // keyed themes always use 1.
    int Margin(float radius) const { return t_.Masked ? std::max(2, int(std::ceil(radius)) + 1) : 1; }

    TsgBorderShape Shape(float radius) const {
        TsgBorderShape s;
        const int m = Margin(radius);
        // The picture is two margins plus a two-pixel middle: margin 4 gives a 10-pixel square.
        s.Size = 2 * m + 2;
        if (t_.Masked) {
            s.Radius = radius;
        } else {
            // A keyed picture has no smooth radius, so any positive radius only cuts the corners.
            s.CutCorners = radius > 0;
        }
        return s;
    }

    // The masked path passes the interior picture and 1; the keyed path passes neither, only 0.
    void Store(const std::string& section, const std::string& key, const TsgBorderPicture& pic, int frames,
               TsgMargins m, int drawMode) {
        if (t_.Masked)
            w_.AddMask(section, key, ToMasked(pic.Frames, &pic.Interior), frames, 1, m, drawMode);
        else
            w_.AddMask(section, key, ToKeyed(pic.Frames), frames, 0, m, drawMode);
    }

    void Border(const std::string& section, const std::vector<TsgEdge>& edges, float radius, int drawMode = 0,
                const std::string& key = "BORDERSMASK") {
        const TsgBorderShape s = Shape(radius);
        // One frame per edge, so the frame count follows the edge list, and the margins equal the
        // margin the shape was built with.
        Store(section, key, BorderFrames(s, edges), int(edges.size()), TsgMargins::All(Margin(radius)), drawMode);
    }

    void Tab(const std::string& section, TsgSide side, const std::vector<TsgEdge>& edges, float radius) {
        const TsgBorderShape s = Shape(radius);
        Store(section, "BORDERSMASK", TabFrames(s, side, edges), int(edges.size()), TsgMargins::All(Margin(radius)),
              0);
    }

    // Glyphs keep soft edges in every skin: they sit on any background.
    void Glyph(const std::string& section, const std::string& key, const std::vector<TsgImage>& frames) {
        // Glyphs take the masked path even in keyed themes, unlike Store.
        w_.AddGlyph(section, key, ToMasked(HStrip(frames)), int(frames.size()), 1);
    }

    // Raised edges for normal, hot, pressed.
    std::vector<TsgEdge> Raised() const {
        // With gloss the normal frame gets a white shine at 0.35 and hot at 0.45; without it 0 and
        // 0.1 against FaceLight.
        const float hi = t_.Gloss ? 0.35f : 0.f;
        const TColor shine = t_.Gloss ? 0xFFFFFF : p_.FaceLight;
        return {TsgEdge{p_.Border, 1.f, shine, hi, true}, TsgEdge{p_.BorderHot, 1.f, shine, hi + 0.1f, true},
                TsgEdge{p_.BorderFocus, 1.f, 0, t_.Gloss ? 0.25f : 0.f, true}};
    }
    // One frame for one state; a second state adds the focus edge, matching a section with
    // States(2).
    std::vector<TsgEdge> Sunken(int states) const {
        std::vector<TsgEdge> e{TsgEdge{p_.Border, 1.f, 0, t_.Gloss ? 0.3f : 0.f, true}};
        if (states > 1) e.push_back(TsgEdge{p_.BorderFocus, 1.f, p_.BorderFocus, t_.Masked ? 0.35f : 0.f, false});
        return e;
    }

    TsgSkinWriter& W() { return w_; }
    const TsgTheme& T() const { return t_; }
    const TsgPalette& P() const { return p_; }

private:
    TsgSkinWriter& w_;
    const TsgTheme& t_;
    const TsgPalette& p_;
};

std::string ButtonGradient(const TsgTheme& t, TColor a, TColor b) {
    // With gloss, the top half starts 12% lighter than a and the bottom half ends 8% darker than
    // b.
    return t.Gloss ? GlossGradient(Lighter(a, 0.12f), a, b, Darker(b, 0.08f)) : VerticalGradient(a, b);
}

// ---- GLOBALINFO: skin-wide values, check and radio glyphs, title buttons
void GlobalInfo(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    TsgSection g(k.W(), "GLOBALINFO");
    g.V("VERSION", "7.31").V("AUTHOR", t.Author).V("DESCRIPTION", t.Description);
    g.Color(p.Face).Hot(p.Window).Font(p.Text).V("TCLEFT", MixRgb(p.Text, 0xFFFFFF, 0.5f));
    g.V("TCBOTTOM", p.Link).V("TCTOP", p.LinkHot).V("BORDERCOLOR", p.Border);
    // A blur of -1 is written for themes without gloss, 2 for glossy ones.
    g.V("SHADOW1COLOR", Darker(p.Title2, 0.6f)).V("SHADOW1OFFSET", 1).V("SHADOW1BLUR", t.Gloss ? 2 : -1);
    g.V("SHADOW1TRANSPARENCY", 40);
    // MAXHEIGHT stays four pixels below the title height: 24 gives 20.
    g.V("BORDERWIDTH", t.BorderWidth).V("TITLEHEIGHT", t.TitleHeight).V("MAXHEIGHT", t.TitleHeight - 4);
    g.V("BISPACE", 2).V("BIRIGHT", 6).V("BITOP", 4).V("BIVALIGN", 0).V("BILEFT", 0).V("BIKEEPHUE", 2);

    // Check boxes and radio buttons: normal, hot, pressed.
    const TsgBoxLook looks[3] = {{p.Border, p.Window, MixRgb(p.Window, p.Face, 0.6f), p.Accent},
                                 {p.BorderHot, p.Hot1, p.Hot2, p.Accent},
                                 {p.BorderFocus, p.Down1, p.Down2, p.Accent}};
    const float r = t.Masked ? 3.f : 2.f;
    // Check boxes come in two sizes, 16 for the BOX keys and 13 for the SMALL keys, each with
    // three frames.
    auto boxes = [&](int size, TsgMark mark) {
        std::vector<TsgImage> f;
        for (const auto& l : looks) f.push_back(CheckBoxGlyph(size, l, mark, r));
        return f;
    };
    k.Glyph("GLOBALINFO", "BOXCHECKED", boxes(16, TsgMark::Check));
    k.Glyph("GLOBALINFO", "BOXUNCHECKED", boxes(16, TsgMark::None));
    k.Glyph("GLOBALINFO", "BOXGRAYED", boxes(16, TsgMark::Grayed));
    k.Glyph("GLOBALINFO", "SMALLCHECKED", boxes(13, TsgMark::Check));
    k.Glyph("GLOBALINFO", "SMALLUNCHECKED", boxes(13, TsgMark::None));
    k.Glyph("GLOBALINFO", "SMALLGRAYED", boxes(13, TsgMark::Grayed));
    auto radios = [&](bool on, bool grayed) {
        std::vector<TsgImage> f;
        // l is a copy, so the grayed mixing of Mark never changes looks for later calls.
        for (auto l : looks) {
            if (grayed) l.Mark = MixRgb(l.Mark, l.FaceTop, 0.45f);
            f.push_back(RadioGlyph(16, l, on));
        }
        return f;
    };
    k.Glyph("GLOBALINFO", "RADIOCHECKED", radios(true, false));
    k.Glyph("GLOBALINFO", "RADIOUNCHECKED", radios(false, false));
    k.Glyph("GLOBALINFO", "RADIOGRAYED", radios(true, true));
    // Two check-mark frames: menu text colour and accent text colour.
    k.Glyph("GLOBALINFO", "CHECK", {CheckMarkGlyph(16, 16, p.MenuText), CheckMarkGlyph(16, 16, p.AccentText)});
    k.Glyph("GLOBALINFO", "GRIPIMAGE", {GripGlyph(12, MixRgb(p.Text, p.Face, 0.45f), p.FaceLight)});

    // Title buttons: normal, hot, pressed.
    const TsgTitleLook plain{0, 0, 0, 0, 0, p.TitleText, 0.9f};
    const TsgTitleLook hot{p.TitleText, 0.16f, p.TitleText, p.TitleText, 0.12f, p.TitleText, 1.f};
    const TsgTitleLook down{p.TitleText, 0.28f, p.TitleText, p.TitleText, 0.2f, p.TitleText, 1.f};
    const TsgTitleLook closeHot{Lighter(p.CloseHot, 0.15f), 1.f, p.CloseHot, Darker(p.CloseHot, 0.2f), 0.8f, 0xFFFFFF, 1.f};
    const TsgTitleLook closeDown{Darker(p.CloseHot, 0.2f), 1.f, Darker(p.CloseHot, 0.3f), Darker(p.CloseHot, 0.4f), 0.8f, 0xFFFFFF, 1.f};
    const TsgTitleLook closeAlone{p.CloseHot, 0.22f, p.CloseHot, p.CloseHot, 0.3f, p.TitleText, 1.f};
    // Title buttons are eight pixels shorter than the title and eight wider than tall: a 30-pixel
    // title gives 22 by 30.
    const int bh = t.TitleHeight - 8, bw = bh + 8;
    // The masked radius is capped at half the button height: radius 20 with bh 22 gives 11.
    const float br = t.Masked ? std::min(t.Radius + 1, bh / 2.f) : 2.f;
    auto buttons = [&](int w, int h, TsgTitleIcon icon, const TsgTitleLook& a, const TsgTitleLook& b,
                       const TsgTitleLook& c) {
        return std::vector<TsgImage>{TitleButtonFrame(w, h, br, icon, a), TitleButtonFrame(w, h, br, icon, b),
                                     TitleButtonFrame(w, h, br, icon, c)};
    };
    k.Glyph("GLOBALINFO", "BICONCLOSE", buttons(bw, bh, TsgTitleIcon::Close, plain, closeHot, closeDown));
    // The lone close button differs from the close button only in its normal frame.
    k.Glyph("GLOBALINFO", "BICLOSEALONE", buttons(bw, bh, TsgTitleIcon::Close, closeAlone, closeHot, closeDown));
    k.Glyph("GLOBALINFO", "BICONMAX", buttons(bw, bh, TsgTitleIcon::Maximize, plain, hot, down));
    k.Glyph("GLOBALINFO", "BICONNORM", buttons(bw, bh, TsgTitleIcon::Restore, plain, hot, down));
    k.Glyph("GLOBALINFO", "BICONMIN", buttons(bw, bh, TsgTitleIcon::Minimize, plain, hot, down));
    k.Glyph("GLOBALINFO", "BICONHELP", buttons(bw, bh, TsgTitleIcon::Help, plain, hot, down));
    // Small buttons are four pixels shorter but never below 14: bh 22 gives 18 by 20, bh 16 gives
    // 14 by 16.
    const int sh = std::max(14, bh - 4), sw = sh + 2;
    k.Glyph("GLOBALINFO", "SICONCLOSE", buttons(sw, sh, TsgTitleIcon::Close, plain, closeHot, closeDown));
    k.Glyph("GLOBALINFO", "SICLOSEALONE", buttons(sw, sh, TsgTitleIcon::Close, closeAlone, closeHot, closeDown));
    k.Glyph("GLOBALINFO", "SICONMAX", buttons(sw, sh, TsgTitleIcon::Maximize, plain, hot, down));
    k.Glyph("GLOBALINFO", "SICONNORM", buttons(sw, sh, TsgTitleIcon::Restore, plain, hot, down));
    k.Glyph("GLOBALINFO", "SICONMIN", buttons(sw, sh, TsgTitleIcon::Minimize, plain, hot, down));
    k.Glyph("GLOBALINFO", "SICONHELP", buttons(sw, sh, TsgTitleIcon::Help, plain, hot, down));
    k.Glyph("GLOBALINFO", "TITLEBUTTON", buttons(bw, bh, TsgTitleIcon::Dot, plain, hot, down));

    if (t.Glows) {
        // Soft halos around the hot title buttons; the close button's is warm.
        const int reach = 7, margin = 3;
        auto glow = [&](const std::string& key, TColor colour) {
            // The glow picture is 10 pixels across (2 × 3 + 4) and is stored with margins of reach
            // plus margin, 10 on each side.
            const TsgImage g = GlowPicture(reach, 2 * margin + 4, br, colour, 0.75f);
            // Each glow writes a flag, a premultiplied picture under key plus 0 with file key plus
            // .PNG, and its margin under key plus MARGIN.
            k.W().Set("GLOBALINFO", key, 1);
            k.W().AddOwnPicture("GLOBALINFO", key + "0", key + ".PNG", ToPremultiplied(g), 1, 0, 0,
                                TsgMargins::All(reach + margin), 1);
            k.W().Set("GLOBALINFO", key + "MARGIN", margin);
        };
        glow("BICONCLOSEGLOW", p.CloseHot);
        glow("BICLOSEALONEGLOW", p.CloseHot);
        glow("BICONMAXGLOW", p.Glow);
        glow("BICONMINGLOW", p.Glow);
        glow("BICONNORMGLOW", p.Glow);
    }
}

// ---- forms, titles, MDI
void Forms(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    TsgSection form(k.W(), "FORM");
    // Two states, inactive and active, matching the two frames of the border below.
    form.States(2).Color(p.Face).Hot(p.Face).Font(p.Text).HotFont(p.Text);
    // The frame: inactive, active.
    k.Border("FORM",
             {TsgEdge{MixRgb(p.Border, p.Face, 0.7f), 1.f, p.FaceLight, t.Masked ? 0.4f : 0.f, false},
              TsgEdge{Darker(p.Border, 0.1f), 1.f, p.FaceLight, t.Masked ? 0.5f : 0.f, false}},
             t.Masked ? t.Radius + 2 : 1.f);

    // DIALOG gets only a parent; its look comes from FORM.
    TsgSection(k.W(), "DIALOG").Parent("FORM");

    TsgSection title(k.W(), "FORMTITLE");
    title.States(2).Color(p.Idle1).Hot(p.Title1).Font(p.IdleText).HotFont(p.TitleText);
    title.Grad(VerticalGradient(p.Idle1, p.Idle2)).HotGrad(t.Gloss ? GlossGradient(Lighter(p.Title1, 0.1f), p.Title1, p.Title2, Darker(p.Title2, 0.1f))
                                                                  : VerticalGradient(p.Title1, p.Title2));
    // A quiet plate behind the title buttons, filled in the middle.
    {
        const int m = 6;
        // The image is 14 pixels square; the rounded rectangle spans from y = -14 to 14 and x = 0
        // to 28, so only its bottom-left corner, radius 6, falls inside it.
        TsgImage one(2 * m + 2, 2 * m + 2);
        const float n = float(2 * m + 2);
        FillShape(one, RoundRect(0, -n, n * 2, n, float(m)), Rgb(p.TitleText, 0.08f));
        // The same frame is stored twice, once for each title state, with draw mode 4 and 6-pixel
        // margins.
        k.W().AddMask("FORMTITLE", "TITLEBAR", ToMasked(HStrip({one, one}), nullptr), 2, 1, TsgMargins::All(m), 4);
    }

    TsgSection cap(k.W(), "CAPTION");
    // Captions are fully transparent in both states and set only font colours.
    cap.States(2).Transparent(100, 100).Font(p.IdleText).HotFont(p.TitleText);

    TsgSection mdi(k.W(), "MDIAREA");
    mdi.States(1).Color(p.FaceDark).Font(p.Text);
    mdi.Grad(VerticalGradient(p.FaceDark, Darker(p.FaceDark, 0.08f)));
}

// ---- panels, bars, group boxes
void Containers(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    TsgSection(k.W(), "PANEL").States(1).Color(p.Face).Font(p.Text);
    TsgSection low(k.W(), "PANEL_LOW");
    // The lowered panel is filled halfway between FaceDark and Face and gets a single sunken frame
    // for its one state.
    low.States(1).Color(MixRgb(p.FaceDark, p.Face, 0.5f)).Font(p.Text);
    k.Border("PANEL_LOW", k.Sunken(1), t.Radius);

    TsgSection bar(k.W(), "BAR");
    bar.States(1).Color(p.Bar1).Font(p.BarText).Grad(HorizontalGradient(p.Bar1, p.Bar2));
    TsgSection barTitle(k.W(), "BARTITLE");
    // Three states line up with the three raised frames given to BARTITLE.
    barTitle.States(3).Color(p.Button1).Hot(p.Hot1).Font(p.ButtonText).HotFont(p.HotText);
    barTitle.Grad(ButtonGradient(t, p.Button1, p.Button2)).HotGrad(ButtonGradient(t, p.Hot1, p.Hot2));
    if (t.Fades) barTitle.Fade(t.FadeSteps);
    k.Border("BARTITLE", k.Raised(), t.Radius);
    TsgSection barPanel(k.W(), "BARPANEL");
    // BARPANEL inherits PANEL and overrides only colour and font.
    barPanel.Parent("PANEL").Color(MixRgb(p.Bar1, p.Face, 0.5f)).Font(p.BarText);

    TsgSection group(k.W(), "GROUPBOX");
    group.States(1).Transparent(100).Font(p.Text);
    // Group boxes have one frame, rounded one pixel more than the theme radius.
    k.Border("GROUPBOX", {TsgEdge{MixRgb(p.Border, p.Face, 0.8f), 1.f, p.FaceLight, t.Masked ? 0.5f : 0.f, false}},
             t.Radius + 1);

    TsgSection(k.W(), "CHECKBOX").States(2).Transparent(100, 100).Font(p.Text).HotFont(p.Text);
    TsgSection(k.W(), "RADIOBUTTON").Parent("CHECKBOX");

    TsgSection tool(k.W(), "TOOLBAR");
    tool.States(1).Color(p.Face).Font(p.Text).Grad(VerticalGradient(p.FaceLight, p.Face));
    TsgSection status(k.W(), "STATUSBAR");
    status.States(1).Color(p.Face).Font(p.Text).Grad(VerticalGradient(p.Face, p.FaceDark));
    // The status bar's border goes under STATUSPANELMASK, not the default key; keyed themes draw
    // it square.
    k.Border("STATUSBAR", k.Sunken(1), t.Masked ? 2.f : 0.f, 0, "STATUSPANELMASK");

    TsgSection split(k.W(), "SPLITTER");
    // The splitter's hot colour is the accent mixed with Face at 0.35.
    split.States(2).Color(p.Face).Hot(MixRgb(p.Accent, p.Face, 0.35f));
    TsgSection drag(k.W(), "DRAGBAR");
    drag.States(2).Color(p.Idle1).Hot(p.Title1).Font(p.IdleText).HotFont(p.TitleText);
    drag.Grad(VerticalGradient(p.Idle1, p.Idle2)).HotGrad(VerticalGradient(p.Title1, p.Title2));

    TsgSection hint(k.W(), "HINT");
    hint.States(1).Color(p.Hint).Font(p.HintText).Grad(VerticalGradient(Lighter(p.Hint, 0.3f), p.Hint));
    k.Border("HINT", {TsgEdge{MixRgb(p.HintText, p.Hint, 0.35f), 1.f, 0xFFFFFF, t.Masked ? 0.3f : 0.f, true}},
             t.Radius + 1);
}

// ---- buttons
void Buttons(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    TsgSection b(k.W(), "BUTTON");
    b.States(3).Color(p.Button1).Hot(p.Hot1).Font(p.ButtonText).HotFont(p.HotText);
    b.Grad(ButtonGradient(t, p.Button1, p.Button2)).HotGrad(ButtonGradient(t, p.Hot1, p.Hot2));
    b.V("SHOWFOCUS", 1);
    if (t.Fades) b.Fade(t.FadeSteps);
    k.Border("BUTTON", k.Raised(), t.Radius);
    if (t.Glows) {
        const int reach = 8, margin = 3;
        // The button glow reaches 8 pixels from a 10-pixel core and is stored with margins of 11.
        const TsgImage g = GlowPicture(reach, 2 * margin + 4, t.Radius, p.Glow, 0.8f);
        b.V("GLOW", 1);
        k.W().AddOwnPicture("BUTTON", "GLOW0", "BUTTONGLOW.PNG", ToPremultiplied(g), 1, 0, 0,
                            TsgMargins::All(reach + margin), 1);
        b.V("GLOWMARGIN", margin);
        // GSIZE 0 in the normal state and HGSIZE 6 in the hot state.
        b.V("GCOL", p.Glow).V("HGCOL", p.Glow).V("GSIZE", 0).V("HGSIZE", 6);
    }

    TsgSection big(k.W(), "BUTTON_BIG");
    big.Parent("BUTTON");
    // BUTTON_BIG inherits BUTTON but writes its own border rounded two pixels more.
    k.Border("BUTTON_BIG", k.Raised(), t.Radius + 2);
    TsgSection huge(k.W(), "BUTTON_HUGE");
    huge.Parent("BUTTON_BIG");
    // Large buttons let their glow reach a little further in.
    if (t.Glows) huge.V("GLOWMARGIN", 2);

    TsgSection speed(k.W(), "SPEEDBUTTON");
    speed.Parent("BUTTON").States(3);
    TsgSection speedSmall(k.W(), "SPEEDBUTTON_SMALL");
    speedSmall.Parent("SPEEDBUTTON");
    // The small speed button is one pixel less round, clamped at 0 so a zero radius never goes
    // negative.
    k.Border("SPEEDBUTTON_SMALL", k.Raised(), std::max(0.f, t.Radius - 1));

    // Flat until the mouse comes: the border skips state 0.
    TsgSection tool(k.W(), "TOOLBUTTON");
    tool.States(3).Transparent(100, 0).Font(p.Text).HotFont(p.HotText).Color(p.Face).Hot(p.Hot1);
    tool.HotGrad(ButtonGradient(t, p.Hot1, p.Hot2));
    if (t.Fades) tool.Fade(t.FadeSteps);
    k.Border("TOOLBUTTON", k.Raised(), t.Radius, 2);

    TsgSection web(k.W(), "WEBBUTTON");
    web.States(2).Transparent(100, 100).Font(p.Link).HotFont(p.LinkHot);

    TsgSection updown(k.W(), "UPDOWNBTN");
    updown.Parent("BUTTON");
    if (t.Glows) {
        // The glow picture is looked up in a section itself, never inherited:
        // buttons that inherit GLOW get the picture too, small ones no glow.
        for (const char* name : {"BUTTON_BIG", "BUTTON_HUGE", "SPEEDBUTTON"}) k.W().Reuse(name, "GLOW0", "BUTTON", "GLOW0");
        // The small speed button and the up-down button inherit GLOW from BUTTON, so they switch
        // it off explicitly.
        speedSmall.V("GLOW", 0);
        updown.V("GLOW", 0);
    }
    // Up-down buttons are at most two pixels round, whatever the theme radius.
    k.Border("UPDOWNBTN", k.Raised(), std::min(t.Radius, 2.f));
}

// ---- edits and combo boxes
void Edits(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    TsgSection e(k.W(), "EDIT");
    e.States(2).Color(p.Window).Hot(p.Window).Font(p.WindowText).HotFont(p.WindowText);
    if (t.Fades) e.Fade(t.FadeSteps);
    // Sunken(2) gives the two frames the two edit states need; the radius is capped at 3.
    k.Border("EDIT", k.Sunken(2), std::min(t.Radius, 3.f));
    // The alpha edit inherits EDIT and writes only its transparency, 35 and 10.
    TsgSection(k.W(), "ALPHAEDIT").Parent("EDIT").Transparent(35, 10);

    TsgSection combo(k.W(), "COMBOBOX");
    combo.Parent("EDIT");
    // Three arrow frames, normal, hot, pressed; only the normal one passes 0.85 and uses button
    // text.
    auto arrows = [&](TsgArrow dir, int w, int h) {
        return std::vector<TsgImage>{ArrowGlyph(w, h, dir, p.ButtonText, 0.85f), ArrowGlyph(w, h, dir, p.HotText),
                                     ArrowGlyph(w, h, dir, p.HotText)};
    };
    k.Glyph("COMBOBOX", "GLYPHMASK", arrows(TsgArrow::Down, 11, 9));
    TsgSection(k.W(), "ALPHACOMBOBOX").Parent("COMBOBOX").Transparent(35, 10);

    TsgSection btn(k.W(), "COMBOBTN");
    btn.States(3).Color(p.Button1).Hot(p.Hot1).Font(p.ButtonText).HotFont(p.HotText);
    btn.Grad(ButtonGradient(t, p.Button1, p.Button2)).HotGrad(ButtonGradient(t, p.Hot1, p.Hot2));
    if (t.Fades) btn.Fade(t.FadeSteps);
    k.Border("COMBOBTN", k.Raised(), std::min(t.Radius, 2.f));
    // The combo button gets the same 11 by 9 down arrows as the combo box itself.
    k.Glyph("COMBOBTN", "GLYPHMASK", arrows(TsgArrow::Down, 11, 9));
}

// ---- progress, gauge, track bar
void Indicators(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    TsgSection gauge(k.W(), "GAUGE");
    gauge.States(1).Color(p.Window).Font(p.WindowText);
    k.Border("GAUGE", k.Sunken(1), std::min(t.Radius, 3.f));

    TsgSection ph(k.W(), "PROGRESSH");
    // The progress font colour is the one ReadableOn picks from five candidates against Progress1.
    ph.States(1).Color(p.Progress1).Font(ReadableOn(p.Progress1, {p.AccentText, p.Text, p.WindowText, 0x000000, 0xFFFFFF}));
    ph.Grad(t.Gloss ? GlossGradient(Lighter(p.Progress1, 0.25f), p.Progress1, p.Progress2, Lighter(p.Progress2, 0.1f))
                    : VerticalGradient(p.Progress1, p.Progress2));
    k.Border("PROGRESSH", {TsgEdge{Darker(p.Progress2, 0.25f), 1.f, 0xFFFFFF, t.Masked ? 0.35f : 0.f, true}},
             std::min(t.Radius, 3.f));
    TsgSection pv(k.W(), "PROGRESSV");
    // The vertical bar inherits the horizontal one and turns its gradient to run left to right.
    pv.Parent("PROGRESSH").Grad(HorizontalGradient(p.Progress1, p.Progress2));

    TsgSection track(k.W(), "TRACKBAR");
    track.States(2).Transparent(100, 100).Font(p.Text).HotFont(p.Text);
    {
        // The channel: a groove, filled in the middle since the bar itself is transparent.
        TsgImage groove(12, 6), inside(12, 6);
        // The groove shape is inset half a pixel so the one-pixel inner stroke lands on whole
        // pixels; inside fills the same shape as the interior picture.
        const auto shape = RoundRect(0.5f, 0.5f, 11.5f, 5.5f, 2.5f);
        FillShape(groove, shape, VerticalRamp(0, 6, Rgb(Darker(p.FaceDark, 0.15f)), Rgb(p.FaceDark)));
        FillShape(groove, InnerStroke(shape, 1.f), Rgb(p.Border));
        FillShape(inside, shape, Rgb(0));
        // The groove is stored with margins 4, 2, 4, 2 and draw mode 4.
        k.W().AddMask("TRACKBAR", "SLIDERCHANNEL", ToMasked(groove, &inside), 1, 1, TsgMargins{4, 2, 4, 2}, 4);
    }
    auto thumbs = [&](bool vertical) {
        // Horizontal bars get a 12 by 20 thumb, vertical bars a 20 by 12 one, each with three
        // state frames.
        const int w = vertical ? 20 : 12, h = vertical ? 12 : 20;
        return std::vector<TsgImage>{ThumbGlyph(w, h, vertical, p.Button1, p.Button2, p.Border),
                                     ThumbGlyph(w, h, vertical, p.Hot1, p.Hot2, p.BorderHot),
                                     ThumbGlyph(w, h, vertical, p.Down1, p.Down2, p.BorderFocus)};
    };
    k.Glyph("TRACKBAR", "SLIDERMASK", thumbs(false));
    k.Glyph("TRACKBAR", "SLIDERVMASK", thumbs(true));
    {
        TsgImage h(3, 5), v(5, 3);
        // Each tick is a one-pixel line through the middle column or row (1.5) of a 3 by 5 or 5 by
        // 3 image.
        FillShape(h, Segment(1.5f, 0.5f, 1.5f, 4.5f, 1.f), Rgb(MixRgb(p.Text, p.Face, 0.55f)));
        FillShape(v, Segment(0.5f, 1.5f, 4.5f, 1.5f, 1.f), Rgb(MixRgb(p.Text, p.Face, 0.55f)));
        k.Glyph("TRACKBAR", "TICKHORZ", {h});
        k.Glyph("TRACKBAR", "TICKVERT", {v});
    }
}

// ---- page controls and tabs
void Pages(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    // Pages and tab sheets share one colour, halfway between FaceLight and Face.
    const TColor page = MixRgb(p.FaceLight, p.Face, 0.5f);
    TsgSection pc(k.W(), "PAGECONTROL");
    pc.States(1).Color(page).Font(p.Text);
    k.Border("PAGECONTROL", {TsgEdge{p.Border, 1.f, p.FaceLight, t.Masked ? 0.6f : 0.f, false}},
             std::min(t.Radius, 3.f));
    for (const char* name : {"PAGECONTROLBOTTOM", "PAGECONTROLLEFT", "PAGECONTROLRIGHT"})
        TsgSection(k.W(), name).Parent("PAGECONTROL");
    TsgSection(k.W(), "TABSHEET").States(1).Color(page).Font(p.Text);

    // Normal, hot, selected (joined to the page).
    const std::vector<TsgEdge> edges{TsgEdge{MixRgb(p.Border, p.Face, 0.75f), 1.f, 0xFFFFFF, t.Gloss ? 0.2f : 0.f, true},
                                     TsgEdge{p.BorderHot, 1.f, 0xFFFFFF, t.Gloss ? 0.3f : 0.f, true},
                                     TsgEdge{p.Border, 1.f, p.Accent, t.Masked ? 0.9f : 0.f, true}};
    TsgSection top(k.W(), "TABTOP");
    top.States(3).Color(p.Face).Hot(p.Hot1).Font(MixRgb(p.Text, p.Face, 0.75f)).HotFont(p.HotText);
    // Each side's hot gradient ends in the page colour on the side that meets the page: bottom for
    // top tabs, top for bottom tabs, right for left tabs, left for right tabs.
    top.Grad(VerticalGradient(p.FaceLight, p.Face)).HotGrad(VerticalGradient(p.Hot1, page));
    if (t.Fades) top.Fade(t.FadeSteps);
    k.Tab("TABTOP", TsgSide::Top, edges, t.Radius);
    TsgSection bottom(k.W(), "TABBOTTOM");
    // The other three tab sides inherit TABTOP and write only their own gradients and tab shape.
    bottom.Parent("TABTOP").Grad(VerticalGradient(p.Face, p.FaceLight)).HotGrad(VerticalGradient(page, p.Hot1));
    k.Tab("TABBOTTOM", TsgSide::Bottom, edges, t.Radius);
    TsgSection left(k.W(), "TABLEFT");
    left.Parent("TABTOP").Grad(HorizontalGradient(p.FaceLight, p.Face)).HotGrad(HorizontalGradient(p.Hot1, page));
    k.Tab("TABLEFT", TsgSide::Left, edges, t.Radius);
    TsgSection right(k.W(), "TABRIGHT");
    right.Parent("TABTOP").Grad(HorizontalGradient(p.Face, p.FaceLight)).HotGrad(HorizontalGradient(page, p.Hot1));
    k.Tab("TABRIGHT", TsgSide::Right, edges, t.Radius);
}

// ---- scroll bars
void ScrollBars(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    // The track is halfway between FaceDark and Face; the hot track is 6% darker.
    const TColor track = MixRgb(p.FaceDark, p.Face, 0.5f);
    TsgSection h1(k.W(), "SCROLLBAR1H");
    h1.States(2).Color(track).Hot(Darker(track, 0.06f)).Grad(VerticalGradient(Darker(track, 0.05f), track));
    h1.HotGrad(VerticalGradient(Darker(track, 0.1f), Darker(track, 0.04f)));
    TsgSection(k.W(), "SCROLLBAR2H").Parent("SCROLLBAR1H");
    TsgSection v1(k.W(), "SCROLLBAR1V");
    v1.States(2).Color(track).Hot(Darker(track, 0.06f)).Grad(HorizontalGradient(Darker(track, 0.05f), track));
    v1.HotGrad(HorizontalGradient(Darker(track, 0.1f), Darker(track, 0.04f)));
    TsgSection(k.W(), "SCROLLBAR2V").Parent("SCROLLBAR1V");

    // Masked scroll parts are at most four pixels round; keyed ones use 1.
    const float r = t.Masked ? std::min(t.Radius + 1, 4.f) : 1.f;
    for (bool vertical : {false, true}) {
        const std::string name = vertical ? "SCROLLSLIDERV" : "SCROLLSLIDERH";
        TsgSection s(k.W(), name);
        s.States(3).Color(p.Button1).Hot(p.Hot1);
        // The slider gradient runs across the slider: horizontal for a vertical slider, vertical
        // for a horizontal one.
        s.Grad(vertical ? HorizontalGradient(p.Button1, p.Button2) : VerticalGradient(p.Button1, p.Button2));
        s.HotGrad(vertical ? HorizontalGradient(p.Hot1, p.Hot2) : VerticalGradient(p.Hot1, p.Hot2));
        if (t.Fades) s.Fade(t.FadeSteps);
        k.Border(name, k.Raised(), r);
        const TColor dark = MixRgb(p.Text, p.Button2, 0.35f);
        // The grip picture is 10 by 9 on vertical sliders and 9 by 10 on horizontal ones.
        k.Glyph(name, "GLYPHMASK", {GripLinesGlyph(vertical ? 10 : 9, vertical ? 9 : 10, vertical, dark, p.FaceLight)});
    }

    const struct {
        const char* name;
        TsgArrow dir;
    } buttons[] = {{"SCROLLBTNLEFT", TsgArrow::Left},
                   {"SCROLLBTNTOP", TsgArrow::Up},
                   {"SCROLLBTNRIGHT", TsgArrow::Right},
                   {"SCROLLBTNBOTTOM", TsgArrow::Down}};
    for (const auto& b : buttons) {
        TsgSection s(k.W(), b.name);
        // Scroll buttons are transparent in the normal state and drawn with draw mode 2, the same
        // as tool buttons.
        s.States(3).Transparent(100, 0).Color(track).Hot(p.Hot1).HotGrad(VerticalGradient(p.Hot1, p.Hot2));
        if (t.Fades) s.Fade(t.FadeSteps);
        k.Border(b.name, k.Raised(), r, 2);
        k.Glyph(b.name, "GLYPHMASK",
                {ArrowGlyph(11, 11, b.dir, MixRgb(p.Text, track, 0.7f)), ArrowGlyph(11, 11, b.dir, p.HotText),
                 ArrowGlyph(11, 11, b.dir, p.HotText)});
    }
}

// ---- lists, headers, dividers, menus
void ListsAndMenus(TsgKit& k) {
    const TsgTheme& t = k.T();
    const TsgPalette& p = k.P();
    TsgSection sel(k.W(), "SELECTION");
    // The idle selection is the accent mixed with the window colour at 0.3; the focused one is the
    // accent itself.
    const TColor idle = MixRgb(p.Accent, p.Window, 0.3f);
    sel.States(2).Color(idle).Hot(p.Accent).Font(p.WindowText).HotFont(p.AccentText);
    sel.Grad(VerticalGradient(Lighter(idle, 0.08f), idle)).HotGrad(VerticalGradient(Lighter(p.Accent, 0.1f), p.Accent));
    k.Border("SELECTION", {TsgEdge{MixRgb(p.Accent, p.Window, 0.5f), 1.f, 0, 0, false},
                           TsgEdge{Darker(p.Accent, 0.15f), 1.f, 0xFFFFFF, t.Gloss ? 0.25f : 0.f, true}},
             std::min(t.Radius, 2.f));

    // Column headers: a line on the right and at the bottom of each header.
    {
        TsgSection h(k.W(), "COLHEADER");
        h.States(3).Color(p.FaceLight).Hot(p.Hot1).Font(p.Text).HotFont(p.HotText);
        h.Grad(VerticalGradient(p.FaceLight, p.Face)).HotGrad(VerticalGradient(p.Hot1, p.Hot2));
        std::vector<TsgImage> frames;
        const TColor lines[3] = {MixRgb(p.Border, p.Face, 0.6f), p.BorderHot, p.BorderFocus};
        for (TColor c : lines) {
            TsgImage f(6, 6);
            // The lines lie on the last column and the last row of the 6-pixel frame; the column
            // starts at y = 1, leaving its top pixel empty.
            FillShape(f, Segment(5.5f, 1.f, 5.5f, 6.f, 1.f), Rgb(c));
            FillShape(f, Segment(0.f, 5.5f, 6.f, 5.5f, 1.f), Rgb(c));
            frames.push_back(std::move(f));
        }
        const TsgImage strip = HStrip(frames);
        // The same masked-or-keyed choice as Store, but without an interior picture and with
        // margins of 2.
        if (t.Masked)
            k.W().AddMask("COLHEADER", "BORDERSMASK", ToMasked(strip), 3, 1, TsgMargins::All(2), 0);
        else
            k.W().AddMask("COLHEADER", "BORDERSMASK", ToKeyed(strip), 3, 0, TsgMargins::All(2), 0);
    }

    // Dividers: an engraved line (dark beside light) fading at its ends.
    {
        TsgImage v(2, 8), hz(8, 2);
        for (int i = 0; i < 8; ++i) {
            // The first and last of the eight pixels are drawn at 35% opacity, so the line fades
            // at both ends.
            const float a = (i == 0 || i == 7) ? 0.35f : 1.f;
            FillShape(v, RoundRect(0, float(i), 1, float(i + 1), 0), Rgb(MixRgb(p.Border, p.Face, 0.8f), a));
            FillShape(v, RoundRect(1, float(i), 2, float(i + 1), 0), Rgb(p.FaceLight, a));
            FillShape(hz, RoundRect(float(i), 0, float(i + 1), 1, 0), Rgb(MixRgb(p.Border, p.Menu, 0.6f), a));
            FillShape(hz, RoundRect(float(i), 1, float(i + 1), 2, 0), Rgb(Lighter(p.Menu, 0.3f), a));
        }
        TsgSection(k.W(), "DIVIDER").States(1).Transparent(100);
        // DIVIDER takes the 2 by 8 picture and DIVIDERV the 8 by 2 one, with margins swapped to
        // match.
        k.W().AddMask("DIVIDER", "BORDERSMASK", ToMasked(v), 1, 1, TsgMargins{1, 2, 1, 2}, 0);
        TsgSection(k.W(), "DIVIDERV").States(1).Transparent(100);
        k.W().AddMask("DIVIDERV", "BORDERSMASK", ToMasked(hz), 1, 1, TsgMargins{2, 1, 2, 1}, 0);
    }

    TsgSection menu(k.W(), "MAINMENU");
    menu.States(1).Color(p.Menu).Font(p.MenuText);
    k.Border("MAINMENU", {TsgEdge{MixRgb(p.Border, p.Menu, 0.8f), 1.f, Lighter(p.Menu, 0.4f), t.Masked ? 0.5f : 0.f, false}},
             t.Masked ? 3.f : 0.f);
    TsgSection item(k.W(), "MENUITEM");
    // Menu items are transparent until hot and use draw mode 2 for their border.
    item.States(2).Transparent(100, 0).Color(p.Menu).Hot(p.Accent).Font(p.MenuText).HotFont(p.AccentText);
    item.HotGrad(VerticalGradient(Lighter(p.Accent, 0.12f), p.Accent));
    k.Border("MENUITEM", {TsgEdge{p.Accent, 1.f, 0, 0, false}, TsgEdge{Darker(p.Accent, 0.15f), 1.f, 0xFFFFFF, t.Gloss ? 0.3f : 0.f, true}},
             std::min(t.Radius, 3.f), 2);
    TsgSection line(k.W(), "MENULINE");
    line.States(2).Color(p.MenuBar).Hot(p.MenuBar).Font(p.Text).HotFont(p.HotText);
    line.Grad(VerticalGradient(Lighter(p.MenuBar, 0.05f), p.MenuBar));
    TsgSection ico(k.W(), "ICOLINE");
    // The icon column is 4% darker than the menu, with a gradient from 7% to 2% darker.
    ico.States(1).Color(Darker(p.Menu, 0.04f)).Grad(HorizontalGradient(Darker(p.Menu, 0.07f), Darker(p.Menu, 0.02f)));
    TsgSection extra(k.W(), "EXTRALINE");
    // The tall strip beside popup menus that carries large text: the accent, deepening downwards.
    extra.States(1).Color(p.Accent).Font(p.AccentText).Grad(VerticalGradient(Lighter(p.Accent, 0.15f), Darker(p.Accent, 0.35f)));
}

} // namespace

void BuildFullSkin(TsgSkinWriter& w, const TsgTheme& t) {
    // The kit lives only for this call and holds references to w and t, which stay valid for every
    // family below.
    TsgKit k(w, t);
    GlobalInfo(k);
    Forms(k);
    Containers(k);
    Buttons(k);
    Edits(k);
    Indicators(k);
    Pages(k);
    ScrollBars(k);
    ListsAndMenus(k);
}

} // namespace vk::skingen
