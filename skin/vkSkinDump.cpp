/*
 * Turns a loaded TvkSkin into JSON text. TJson is a streaming writer that appends tokens to one
 * string. It keeps a stack of "no element yet" flags so that commas, newlines and indentation are
 * placed as each value is added. Gradient, State and Colors5 write the shapes that repeat.
 * SkinToJson walks the skin-wide data, sections, image items, patterns and cached indices in a
 * fixed order. Every Begin call must be matched by its End before Text is read.
 */
#include "skin/vkSkinDump.h"

#include "skin/vkConvert.h"
#include "skin/vkSkin.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace vk {

namespace {

// A small JSON writer: objects and arrays, commas placed automatically, one
// key per line at the top levels.
class TJson {
public:
    // Text returns a copy of the output; it is valid JSON only once every opened container has
    // been closed.
    std::string Text() const { return out_; }

    // A null key writes a bare value, as an array element or the root does; at the root the stack
    // is empty, so no comma or newline comes before it.
    TJson& BeginObject(const char* key = nullptr) { return Open(key, '{'); }
    TJson& EndObject() { return Close('}'); }
    TJson& BeginArray(const char* key = nullptr) { return Open(key, '['); }
    TJson& EndArray() { return Close(']'); }

    // Each value writer goes through Key first, which writes any comma and line break that go
    // before it.
    TJson& Int(const char* key, long long v) {
        Key(key);
        out_ += std::to_string(v);
        return *this;
    }
    TJson& Bool(const char* key, bool v) {
        Key(key);
        out_ += v ? "true" : "false";
        return *this;
    }
    TJson& Float(const char* key, double v) {
        Key(key);
        out_ += FloatToStrDot(v);
        return *this;
    }
    TJson& Null(const char* key) {
        Key(key);
        out_ += "null";
        return *this;
    }
    TJson& Str(const char* key, const std::string& v) {
        Key(key);
        out_ += '"';
        for (unsigned char c : v) {
            switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                } else {
                    out_ += char(c);
                }
            }
        }
        out_ += '"';
        return *this;
    }
    // Writes a one-line array. inline_ is raised only after BeginArray, so the key still starts
    // its own line while the elements and the closing bracket stay on it. For example,
    // Ints("ItemRect", {1, 2, 3, 4}) gives "ItemRect": [1,2,3,4].
    TJson& Ints(const char* key, std::initializer_list<long long> values) {
        BeginArray(key);
        inline_++;
        for (long long v : values) Int(nullptr, v);
        Close(']');
        inline_--;
        return *this;
    }

private:
    // The pushed flag stays true until the container's first element is written.
    TJson& Open(const char* key, char c) {
        Key(key);
        out_ += c;
        first_.push_back(true);
        return *this;
    }
    // The flag is popped before Newline, so the closing bracket is indented at the outer depth. An
    // empty container closes on its own line as {} or [].
    TJson& Close(char c) {
        const bool empty = first_.back();
        first_.pop_back();
        if (!empty && inline_ == 0) Newline();
        out_ += c;
        return *this;
    }
    // Writes a comma before every element except the first of its container. Clearing the flag
    // here is what makes the next element get one.
    void Key(const char* key) {
        if (!first_.empty()) {
            if (!first_.back()) out_ += ",";
            first_.back() = false;
            if (inline_ == 0) Newline();
        }
        if (key) {
            out_ += '"';
            out_ += key;
            out_ += "\": ";
        }
    }
    // Two spaces of indentation per open container.
    void Newline() {
        out_ += '\n';
        out_.append(first_.size() * 2, ' ');
    }

    std::string out_;
    // One flag per open container; its size is the nesting depth.
    std::vector<bool> first_;
    // Depth of Ints calls in progress; while it is nonzero no line breaks are written.
    int inline_ = 0;
};

// One line per gradient point, holding the four numbers in the order Color1, Color2, Percent,
// Mode.
void Gradient(TJson& j, const char* key, const TsGradArray& g) {
    j.BeginArray(key);
    for (const auto& p : g) j.Ints(nullptr, {p.Color1, p.Color2, p.Percent, p.Mode});
    j.EndArray();
}

// Unnamed object, so it serves as an element of a section's StateValues array.
void State(TJson& j, const TsGenState& s) {
    j.BeginObject();
    j.Int("Color", s.Color).Int("FontColor", s.FontColor);
    j.Int("TCLeft", s.TCLeft).Int("TCTop", s.TCTop).Int("TCRight", s.TCRight).Int("TCBottom", s.TCBottom);
    j.Int("GradientPercent", s.GradientPercent).Str("GradientData", s.GradientData);
    Gradient(j, "GradientArray", s.GradientArray);
    j.Int("ImagePercent", s.ImagePercent).Int("GlowColor", s.GlowColor).Int("GlowSize", s.GlowSize);
    j.Int("Transparency", s.Transparency);
    j.EndObject();
}

// The five font colours in index order 0 to 4, on one line.
void Colors5(TJson& j, const char* key, const TsFontColors& c) { j.Ints(key, {c[0], c[1], c[2], c[3], c[4]}); }

} // namespace

// Field order in the output follows the order of the calls below; the keys are the member names,
// not the names used in the skin file.
std::string SkinToJson(const TvkSkin& skin) {
    TJson j;
    j.BeginObject();

    const TsSkinData& d = skin.SkinData;
    j.BeginObject("TsSkinData");
    j.Str("SkinFolder", d.SkinFolder).Bool("Active", d.Active).Float("Version", d.Version);
    j.Str("Author", d.Author).Str("Description", d.Description);
    j.Int("Shadow1Color", d.Shadow1Color).Int("Shadow1Offset", d.Shadow1Offset).Int("Shadow1Blur", d.Shadow1Blur);
    j.Int("Shadow1Transparency", d.Shadow1Transparency).Int("BorderWidth", d.BorderWidth);
    j.Int("TitleHeight", d.TitleHeight).Int("MaxHeight", d.MaxHeight).Int("FormOffset", d.FormOffset);
    j.Int("AlignOffset", d.AlignOffset).Int("CenterOffset", d.CenterOffset).Int("BorderMode", d.BorderMode);
    j.Int("BorderColor", d.BorderColor).Int("BISpace", d.BISpace).Int("BIVertAlign", d.BIVertAlign);
    j.Int("BIRight", d.BIRight).Int("BILeft", d.BILeft).Int("BITop", d.BITop).Int("BIKeepHue", d.BIKeepHue);
    j.Int("BIconCloseGlow", d.BIconCloseGlow).Int("BIconCloseGlowMargin", d.BIconCloseGlowMargin);
    j.Int("BIconMaxGlow", d.BIconMaxGlow).Int("BIconMaxGlowMargin", d.BIconMaxGlowMargin);
    j.Int("BIconMinGlow", d.BIconMinGlow).Int("BIconMinGlowMargin", d.BIconMinGlowMargin);
    j.EndObject();

    // Each section writes exactly two state objects, StateValues[0] and [1], whatever its States
    // count.
    j.BeginArray("Sections");
    for (const TsGeneralData& s : skin.Sections) {
        j.BeginObject();
        j.Str("SectionName", s.SectionName).Str("ParentClass", s.ParentClass).Int("States", s.States);
        j.BeginArray("StateValues");
        State(j, s.StateValues[0]);
        State(j, s.StateValues[1]);
        j.EndArray();
        j.Bool("GiveOwnFont", s.GiveOwnFont).Bool("ReservedBoolean", s.ReservedBoolean);
        j.Bool("ShowFocus", s.ShowFocus).Int("Glow", s.Glow).Int("GlowMargin", s.GlowMargin);
        j.Int("BorderItem", s.BorderItem).Int("ImgTopLeft", s.ImgTopLeft).Int("ImgTopRight", s.ImgTopRight);
        j.Int("ImgBtmLeft", s.ImgBtmLeft).Int("ImgBtmRight", s.ImgBtmRight);
        j.Int("Color", s.Color).Int("Transparency", s.Transparency).Int("GradientPercent", s.GradientPercent);
        j.Str("GradientData", s.GradientData);
        Gradient(j, "GradientArray", s.GradientArray);
        j.Int("ImagePercent", s.ImagePercent);
        Colors5(j, "FontColor", s.FontColor);
        j.Int("HotColor", s.HotColor).Int("HotTransparency", s.HotTransparency);
        j.Int("HotGradientPercent", s.HotGradientPercent).Str("HotGradientData", s.HotGradientData);
        Gradient(j, "HotGradientArray", s.HotGradientArray);
        j.Int("HotImagePercent", s.HotImagePercent);
        Colors5(j, "HotFontColor", s.HotFontColor);
        j.Bool("FadingEnabled", s.FadingEnabled).Int("FadingIterations", s.FadingIterations);
        j.Int("HotGlowColor", s.HotGlowColor).Int("GlowColor", s.GlowColor);
        j.Int("HotGlowSize", s.HotGlowSize).Int("GlowSize", s.GlowSize);
        j.EndObject();
    }
    j.EndArray();

    j.BeginArray("Masks");
    for (const TsMaskData& m : skin.Masks) {
        j.BeginObject();
        j.Str("SectionName", m.SectionName).Str("KeyName", m.KeyName);
        j.Ints("ItemRect", {m.ItemRect.Left, m.ItemRect.Top, m.ItemRect.Right, m.ItemRect.Bottom});
        j.Int("FrameCount", m.FrameCount).Int("MaskRows", m.MaskRows).Int("BorderWidth", m.BorderWidth);
        j.Int("FillMode", m.FillMode).Int("ItemKind", m.ItemKind);
        j.Int("WL", m.WL).Int("WT", m.WT).Int("WR", m.WR).Int("WB", m.WB);
        // An own picture is written only as [width, height], never its pixels; items without one
        // get null.
        if (m.OwnPicture)
            j.Ints("OwnPicture", {m.OwnPicture->Width(), m.OwnPicture->Height()});
        else
            j.Null("OwnPicture");
        j.EndObject();
    }
    j.EndArray();

    j.BeginArray("Patterns");
    for (const TsPatternData& p : skin.Patterns) {
        j.BeginObject();
        j.Str("SectionName", p.SectionName).Str("KeyName", p.KeyName);
        // A pattern without a picture shows as [0,0].
        j.Ints("Size", {p.Picture ? p.Picture->Width() : 0, p.Picture ? p.Picture->Height() : 0});
        j.EndObject();
    }
    j.EndArray();

    j.BeginObject("CachedSkinIndices");
// VK_CACHED_SKIN_INDICES expands VK_DUMP_INDEX once for each index it lists; #name turns the field
// name into the JSON key.
#define VK_DUMP_INDEX(type, name) j.Int(#name, skin.Indices.name);
    VK_CACHED_SKIN_INDICES(VK_DUMP_INDEX)
#undef VK_DUMP_INDEX
    j.EndObject();

    j.EndObject();
    // Closes the root object and ends the text with a newline.
    return j.Text() + "\n";
}

} // namespace vk
