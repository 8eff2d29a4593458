// The grids' in-place editor: which keys and clicks open, commit, cancel and
// move it, the edit-text events, the editor over its cell while the grid
// scrolls, the value list editor's columns, and handles over many edits.
// Keys go through the application's loop as the keyboard's would, so the
// form's dialog keys and the translated characters take part.
#include "StdControlsFixture.h"
#include "ThreadWindows.h"

#include "vcl/vclGdi.h"
#include "vcl/vclGridEdit.h"
#include "vcl/vclGrids.h"
#include "vcl/vclValueListEditor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vk;
using vktest::ClickAt;
using vktest::PressKey;
using vktest::Pump;
using vktest::TStdForm;

// Characters typed into whatever window has the focus.
void Type(const std::string& text) {
    // Each character is posted and pumped, so it passes through the application's loop as a
    // keystroke would. GetFocus is read for each character because the first one can open the
    // editor and move the focus to it. The cast to unsigned char stops bytes above 127 from
    // sign-extending into the WPARAM.
    for (char c : text) {
        PostMessageW(GetFocus(), WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
        Pump();
    }
}

void ClickCell(TCustomGrid& grid, int col, int row) {
    const TRect r = grid.CellRect(col, row);
    // The click lands 4 pixels inside the cell's corner, away from the grid lines.
    ClickAt(grid, r.Left + 4, r.Top + 4);
    Pump();
}

void DoubleClickCell(TCustomGrid& grid, int col, int row) {
    const TRect r = grid.CellRect(col, row);
    const LPARAM at = MAKELPARAM(r.Left + 4, r.Top + 4);
    // This is the message order a real double click produces; the sends run at once, and the pump
    // afterwards handles anything they posted.
    SendMessageW(grid.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, at);
    SendMessageW(grid.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, at);
    Pump();
}

std::string EditorText(TCustomGrid& grid) {
    // Gives an empty string while the grid has not created its editor.
    return grid.InplaceEditor() ? grid.InplaceEditor()->Text() : std::string();
}

// A 4 x 4 string grid, one fixed row and column, cells named "B1", "C2", ...,
// with the focus on it and an edit beside it to take the focus away.
struct TGridForm {
    TStdForm form;
    // Fields initialise in declaration order, so the form exists before the grid and the edit are
    // created with it as owner.
    TStringGrid* grid = new TStringGrid(&form);
    TEdit* other = new TEdit(&form);

    // The options are ORed into the grid's own defaults. Each cell holds its column letter and row
    // digit, for example (1,1) "B1" and (0,2) "A2"; the focus starts on the grid, with the current
    // cell at (1,1).
    explicit TGridForm(TGridOptions options) {
        grid->SetParent(&form);
        grid->SetBounds(10, 10, 300, 140);
        grid->SetColCount(4);
        grid->SetRowCount(4);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                grid->SetCells(col, row, std::string(1, char('A' + col)) + std::to_string(row));
        grid->SetOptions(grid->Options() | options);
        other->SetParent(&form);
        other->SetBounds(10, 160, 100, 21);
        grid->SetFocus();
        Pump();
    }
};

// One input of a case: kind selects which fields are read, key for Key, text for Text, and col and
// row for the two clicks.
struct TStep {
    enum Kind { Key, Text, Click, DoubleClick } kind;
    WPARAM key = 0;
    std::string text;
    int col = 0, row = 0;
};
TStep K(WPARAM key) { return {TStep::Key, key, {}, 0, 0}; }
TStep T(std::string text) { return {TStep::Text, 0, std::move(text), 0, 0}; }
TStep Click(int col, int row) { return {TStep::Click, 0, {}, col, row}; }
TStep Dbl(int col, int row) { return {TStep::DoubleClick, 0, {}, col, row}; }

TEST(GridEdit, KeySequencesOpenCommitCancelAndMove) {
    struct Case {
        const char* what;
        TGridOptions options;
        std::vector<TStep> steps;
        // Only the listed cells are checked; current is the expected (column, row), and editorText
        // is compared only when editing is expected.
        std::map<std::pair<int, int>, std::string> cells; // expected texts
        std::pair<int, int> current;
        bool editing;
        const char* editorText = nullptr; // while editing
    } cases[] = {
        {"F2 opens, End, text, Enter commits", goEditing, {K(VK_F2), K(VK_END), T("x"), K(VK_RETURN)},
         {{{1, 1}, "B1x"}}, {1, 1}, false},
        {"typing replaces the text", goEditing, {T("new"), K(VK_RETURN)}, {{{1, 1}, "new"}}, {1, 1}, false},
        {"Enter opens, Enter commits", goEditing, {K(VK_RETURN), K(VK_END), T("e"), K(VK_RETURN)},
         {{{1, 1}, "B1e"}}, {1, 1}, false},
        {"Escape restores the old text", goEditing, {T("zzz"), K(VK_ESCAPE)}, {{{1, 1}, "B1"}}, {1, 1}, false},
        {"Escape after F2 and Backspace", goEditing, {K(VK_F2), K(VK_BACK), K(VK_ESCAPE)}, {{{1, 1}, "B1"}},
         {1, 1}, false},
        {"Down commits and moves", goEditing, {T("v"), K(VK_DOWN)}, {{{1, 1}, "v"}, {{1, 2}, "B2"}}, {1, 2}, false},
        {"Up at the first row stays in the edit", goEditing, {T("u"), K(VK_UP)}, {{{1, 1}, "B1"}}, {1, 1}, true,
         "u"},
        {"Tab with goTabs commits and moves right", goEditing | goTabs, {T("t"), K(VK_TAB)},
         {{{1, 1}, "t"}, {{2, 1}, "C1"}}, {2, 1}, false},
        {"Tab without goTabs leaves the grid and commits", goEditing, {T("t"), K(VK_TAB)}, {{{1, 1}, "t"}},
         {1, 1}, false},
        {"Left and Right stay inside the text", goEditing,
         {K(VK_F2), K(VK_END), K(VK_LEFT), T("-"), K(VK_RIGHT), T("+"), K(VK_RETURN)}, {{{1, 1}, "B-1+"}}, {1, 1},
         false},
        {"a click on another cell commits and moves", goEditing, {T("m"), Click(3, 3)},
         {{{1, 1}, "m"}, {{3, 3}, "D3"}}, {3, 3}, false},
        {"a double click opens the cell", goEditing, {Dbl(2, 2), K(VK_END), T("d"), K(VK_RETURN)},
         {{{2, 2}, "C2d"}}, {2, 2}, false},
        {"a fixed cell never edits", goEditing, {Dbl(2, 0), T("f"), K(VK_ESCAPE), Dbl(0, 2)},
         {{{2, 0}, "C0"}, {{0, 2}, "A2"}, {{1, 1}, "B1"}}, {1, 1}, false},
        {"without goEditing nothing edits", 0, {K(VK_F2), T("x"), K(VK_RETURN), Dbl(2, 2), T("y")},
         {{{1, 1}, "B1"}, {{2, 2}, "C2"}}, {2, 2}, false},
        {"row selection edits no cell", goEditing | goRowSelect, {K(VK_F2), T("x"), K(VK_RETURN)},
         {{{1, 1}, "B1"}}, {1, 1}, false},
        {"always shown: typing replaces, Down moves the editor", goEditing | goAlwaysShowEditor,
         {T("a"), K(VK_DOWN)}, {{{1, 1}, "a"}}, {1, 2}, true, "B2"},
        {"always shown: Escape puts the old text back in the editor", goEditing | goAlwaysShowEditor,
         {T("zzz"), K(VK_ESCAPE)}, {{{1, 1}, "B1"}}, {1, 1}, true, "B1"},
        {"always shown: Enter commits and stays open", goEditing | goAlwaysShowEditor, {T("s"), K(VK_RETURN)},
         {{{1, 1}, "s"}}, {1, 1}, true, "s"},
    };
    // Each case builds a fresh form, so no case sees another's texts or options. For example, in
    // "Left and Right", F2 and End put the caret after "B1", Left moves it before "1", "-" gives
    // "B-1", Right returns to the end, and "+" gives "B-1+".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGridForm f(c.options);
        TStringGrid& grid = *f.grid;
        for (const TStep& step : c.steps) {
            switch (step.kind) {
            case TStep::Key: PressKey(step.key); break;
            case TStep::Text: Type(step.text); break;
            case TStep::Click: ClickCell(grid, step.col, step.row); break;
            case TStep::DoubleClick: DoubleClickCell(grid, step.col, step.row); break;
            }
        }
        for (const auto& [cell, text] : c.cells)
            EXPECT_EQ(grid.Cells(cell.first, cell.second), text) << "cell " << cell.first << "," << cell.second;
        EXPECT_EQ(std::pair(grid.Col(), grid.Row()), c.current);
        EXPECT_EQ(grid.EditorMode(), c.editing);
        if (c.editing) {
            ASSERT_NE(grid.InplaceEditor(), nullptr);
            // An open editor must hold the focus, or the next typed keys would go to the grid.
            EXPECT_EQ(GetFocus(), grid.InplaceEditor()->Handle()) << "the open editor has the keys";
            EXPECT_EQ(EditorText(grid), c.editorText);
        } else if (grid.InplaceEditor()) {
            // The editor may still exist after it closes, but it must be hidden.
            EXPECT_FALSE(IsWindowVisible(grid.InplaceEditor()->Handle())) << "a closed editor is hidden";
        }
    }
}

TEST(GridEdit, EnterReachesTheEditorBeforeTheFormsDefaultButton) {
    TGridForm f(goEditing);
    auto* ok = new TButton(&f.form);
    ok->SetParent(&f.form);
    ok->SetBounds(120, 160, 75, 25);
    ok->SetDefault(true);
    int presses = 0;
    ok->OnClick = [&](TObject*) { ++presses; };
    // The first Enter opens the editor and the second commits it; neither reaches the default
    // button.
    PressKey(VK_RETURN);
    EXPECT_TRUE(f.grid->EditorMode());
    PressKey(VK_RETURN);
    EXPECT_FALSE(f.grid->EditorMode());
    EXPECT_EQ(presses, 0);
    // A grid that does not edit leaves Enter to the form.
    f.grid->SetOptions(f.grid->Options() & ~TGridOptions(goEditing));
    f.grid->SetFocus();
    PressKey(VK_RETURN);
    EXPECT_EQ(presses, 1);
}

TEST(GridEdit, EditTextEventsAndTheSelectionRule) {
    TGridForm f(goEditing);
    TStringGrid& grid = *f.grid;
    std::vector<std::string> committed;
    grid.OnGetEditText = [](TObject*, int col, int row, std::string& value) {
        if (col == 2 && row == 1)
            value = "(" + value + ")";
    };
    grid.OnSetEditText = [&](TObject*, int col, int row, const std::string& value) {
        committed.push_back(std::to_string(col) + "," + std::to_string(row) + "=" + value);
    };
    // Opening the editor and cancelling it calls OnSetEditText zero times.
    PressKey(VK_F2);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(committed.empty()) << "Escape commits nothing";

    // A refused move still commits what was typed; the editor stays on its cell.
    grid.OnSelectCell = [](TObject*, int, int row, bool& can) { can = row != 2; };
    Type("kept");
    // Down from row 1 asks for row 2, which OnSelectCell refuses; "kept" is still committed and
    // reported once.
    PressKey(VK_DOWN);
    EXPECT_EQ(grid.Cells(1, 1), "kept");
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.EditorMode());
    EXPECT_EQ(committed, std::vector<std::string>{"1,1=kept"});
    PressKey(VK_ESCAPE);
    // The committed "kept", not the original "B1", is what Escape goes back to.
    EXPECT_EQ(grid.Cells(1, 1), "kept") << "Escape returns to the last committed text";
    grid.OnSelectCell = nullptr;

    // At (2,1) OnGetEditText wraps "C1" in parentheses, and Enter commits that wrapped text into
    // the cell.
    grid.SetCol(2);
    PressKey(VK_F2);
    EXPECT_EQ(EditorText(grid), "(C1)") << "OnGetEditText chose the opening text";
    PressKey(VK_RETURN);
    EXPECT_EQ(grid.Cells(2, 1), "(C1)");
    EXPECT_EQ(committed.back(), "2,1=(C1)");

    // The draw grid keeps no texts: the events are the cells.
    TDrawGrid* draw = new TDrawGrid(&f.form);
    draw->SetParent(&f.form);
    draw->SetBounds(120, 160, 200, 100);
    draw->SetOptions(draw->Options() | goEditing);
    std::map<std::pair<int, int>, std::string> store{{{1, 1}, "stored"}};
    // The map's operator[] gives an empty text for any cell not yet stored.
    draw->OnGetEditText = [&](TObject*, int col, int row, std::string& value) { value = store[{col, row}]; };
    draw->OnSetEditText = [&](TObject*, int col, int row, const std::string& value) { store[{col, row}] = value; };
    draw->SetFocus();
    Pump();
    PressKey(VK_F2);
    ASSERT_NE(draw->InplaceEditor(), nullptr);
    EXPECT_EQ(draw->InplaceEditor()->Text(), "stored");
    Type("typed");
    PressKey(VK_RETURN);
    // The extra parentheses stop the comma inside {1, 1} from splitting the macro's arguments.
    EXPECT_EQ((store[{1, 1}]), "typed");
}

TEST(GridEdit, TheEditorFollowsItsCell) {
    TStdForm form;
    auto* grid = new TStringGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(10, 10, 300, 140);
    grid->SetColCount(4);
    grid->SetRowCount(30);
    grid->SetOptions(grid->Options() | goEditing);
    grid->SetFocus();
    Pump();
    PressKey(VK_F2);
    TInplaceEdit* editor = grid->InplaceEditor();
    ASSERT_NE(editor, nullptr);
    // The editor must lie strictly inside the current cell's rectangle, touching none of its
    // edges.
    auto inside = [&] {
        const TRect cell = grid->CellRect(grid->Col(), grid->Row());
        return editor->Left() > cell.Left && editor->Top() > cell.Top && editor->Left() + editor->Width() < cell.Right &&
               editor->Top() + editor->Height() < cell.Bottom;
    };
    EXPECT_TRUE(inside());
    EXPECT_EQ(GetParent(editor->Handle()), grid->Handle());
    EXPECT_STREQ(editor->ClassName(), "TInplaceEdit");

    grid->SetColWidths(0, 120);
    EXPECT_TRUE(inside()) << "a wider fixed column pushes the cell right";
    grid->SetColWidths(1, 90);
    // A 90-pixel column gives an 88-pixel editor, two pixels narrower than the column.
    EXPECT_EQ(editor->Width(), 88);

    // Paging down scrolls row 1 out of view: editing goes on, but the editor is hidden until
    // SB_TOP brings the row back.
    SendMessageW(grid->Handle(), WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_FALSE(IsWindowVisible(editor->Handle())) << "the cell scrolled out of view";
    SendMessageW(grid->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_TRUE(IsWindowVisible(editor->Handle()));
    EXPECT_TRUE(inside());

    // With one row left, the edited row 1 no longer exists, so editing ends.
    grid->SetRowCount(1);
    EXPECT_FALSE(grid->EditorMode()) << "the edited row went away";
}

TEST(GridEdit, TheValueListEditorEditsValuesAndKeysAsItsOptionsSay) {
    TStdForm form;
    auto* list = new TValueListEditor(&form);
    list->SetParent(&form);
    list->SetBounds(10, 10, 300, 150);
    // Row n shows line n, and column 1 holds the values, so (1,1) is "Vesperkit" and Keys(2) is
    // "Version".
    list->Strings().SetText("Name=Vesperkit\r\nVersion=7.31\r\n");
    int changes = 0;
    list->OnStringsChange = [&](TObject*) { ++changes; };
    list->SetFocus();
    Pump();
    ASSERT_EQ(std::pair(list->Col(), list->Row()), std::pair(1, 1)) << "the value of the first line";
    // Typing replaces the value, and Down commits it, changing the strings exactly once.
    Type("Atelier");
    PressKey(VK_DOWN);
    EXPECT_EQ(list->Values("Name"), "Atelier");
    EXPECT_EQ(list->Strings().Text(), "Name=Atelier\r\nVersion=7.31\r\n");
    EXPECT_EQ(changes, 1);
    // Row 2 is now current, so this edit of "Version" is cancelled and its line stays as it was.
    PressKey(VK_F2);
    PressKey(VK_END);
    Type(".1");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(list->Values("Version"), "7.31") << "Escape changes no line";

    // The key column refuses without keyEdit...
    list->SetCol(0);
    // Column 0 holds keys; without keyEdit, F2, typing and Enter open no editor there.
    PressKey(VK_F2);
    Type("Renamed");
    PressKey(VK_RETURN);
    EXPECT_FALSE(list->EditorMode());
    EXPECT_EQ(list->Keys(2), "Version");
    // ...and takes a new key with it.
    list->SetKeyOptions(keyEdit);
    // Still at (0,2), typing now replaces the key "Version" with "Release" and keeps its value.
    Type("Release");
    PressKey(VK_RETURN);
    EXPECT_EQ(list->Keys(2), "Release");
    EXPECT_EQ(list->Values("Release"), "7.31");
    EXPECT_EQ(list->Cells(0, 2), "Release");

    // A read-only key keeps its value.
    list->ItemProps("Name").ReadOnly = true;
    list->SetCol(1);
    list->SetRow(1);
    // The read-only key opens no editor, so the typed "x" is lost.
    Type("x");
    EXPECT_FALSE(list->EditorMode());
    EXPECT_EQ(list->Values("Name"), "Atelier");

    // An empty list's row takes a first line when keys may be added.
    list->Strings().Clear();
    // After Clear, row 1 is a row with no line behind it: typing there edits nothing until keyAdd
    // allows a key to be typed into column 0, which adds the line "First=".
    list->SetRow(1);
    Type("orphan");
    EXPECT_FALSE(list->EditorMode()) << "keyAdd is off";
    list->SetKeyOptions(keyAdd);
    list->SetCol(0);
    Type("First");
    PressKey(VK_RETURN);
    EXPECT_EQ(list->Strings().Text(), "First=\r\n");
}

TEST(GridEdit, HandlesStayFlatOverEditedGrids) {
    const auto windows = vktest::ThreadWindows;
    TStdForm form;
    // One cycle commits i to A's value, moves down, cancels an edit of B, then types "z" so the
    // editor stays open on B while everything is repainted and the list is deleted.
    auto cycle = [&](int i) {
        TValueListEditor* list = new TValueListEditor(&form);
        list->SetParent(&form);
        list->Strings().SetText("A=1\r\nB=2\r\n");
        list->SetFocus();
        Pump();
        Type(std::to_string(i));
        PressKey(VK_DOWN);
        PressKey(VK_F2);
        PressKey(VK_ESCAPE);
        Type("z");
        RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_EQ(list->Values("A"), std::to_string(i));
        delete list; // with its editor open
        Pump();
    };
    // Three cycles run before the baselines are taken, so anything made once on first use is
    // already counted in them.
    for (int i = 0; i < 3; ++i)
        cycle(i);
    const int gdiBefore = LiveGdiObjects();
    const DWORD platformGdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    const int windowsBefore = windows();
    // After 60 more cycles, the thread's windows and the library's own GDI count must match
    // exactly, while the system's GDI and USER counts may drift by at most 5.
    for (int i = 0; i < 60; ++i)
        cycle(i);
    EXPECT_EQ(windows(), windowsBefore);
    EXPECT_EQ(LiveGdiObjects(), gdiBefore);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), platformGdiBefore + 5);
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore + 5);
}

} // namespace
