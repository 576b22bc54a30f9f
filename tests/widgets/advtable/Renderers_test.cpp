// Cell and header renderers drawn into a memory DC, the colour steps, and the three editors.
#include <cstdlib>
#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include "widgets/advtable/wxAdvTableImages.h"
#include "AdvTableTestSupport.h"

using namespace advtest;

namespace {

// A white canvas, drawn on through f, read back as an image.
template <class F> wxImage Draw(int w, int h, F f)
{
    wxBitmap bmp(w, h);
    {
        // The inner scope ends the DC's life before the bitmap is converted, so the bitmap is no
        // longer selected into a DC when its pixels are read.
        wxMemoryDC dc(bmp);
        // A new bitmap has undefined contents. Clearing it to white gives Ink a known background
        // to compare with.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        f(dc);
    }
    return bmp.ConvertToImage();
}

// Bounding box of the pixels that differ from white inside area.
wxRect Ink(const wxImage& img, wxRect area)
{
    // The minima start above and the maxima below every coordinate, so the first differing pixel
    // sets all four. If none differs, x1 is still -1, which the return line takes as "no ink".
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = area.y; y < area.GetBottom() + 1; ++y)
        for (int x = area.x; x < area.GetRight() + 1; ++x)
            if (Pixel(img, x, y) != *wxWHITE) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // x1 and y1 are the last inked column and row, hence the + 1: ink from x = 3 to x = 7 is 5
    // wide. Without ink the result is an empty rectangle at the origin, so callers test IsEmpty
    // before using its position.
    return x1 < 0 ? wxRect() : wxRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

TEST(AdvRenderers, ColourSteps)
{
    // The expected values are each channel times 1.2 for Lighter and times 0.8 for Darker. 250 *
    // 1.2 = 300 is capped at 255, 255 * 0.8 gives 204, and a channel at 0 stays 0.
    EXPECT_EQ(wxAdvDefaultHdrCellRenderer::Lighter(wxColour(250, 250, 250)), wxColour(255, 255, 255));
    EXPECT_EQ(wxAdvDefaultHdrCellRenderer::Darker(wxColour(10, 20, 255)), wxColour(8, 16, 204));
    EXPECT_EQ(wxAdvDefaultHdrCellRenderer::Lighter(wxColour(100, 0, 10)), wxColour(120, 0, 12));
    // The step does not carry alpha over: a colour with alpha 7 comes back opaque.
    EXPECT_EQ(wxAdvDefaultHdrCellRenderer::Darker(wxColour(10, 20, 30, 7)).Alpha(), 255);
}

TEST(AdvRenderers, AttributeDefaults)
{
    wxAdvCellAttribute a;
    EXPECT_EQ(a.m_alignment, 2816);
    EXPECT_EQ(a.m_brush.GetStyle(), wxBRUSHSTYLE_TRANSPARENT);
    EXPECT_FALSE(a.m_textColour.IsOk());
    EXPECT_EQ(a.m_font, *wxNORMAL_FONT);
}

TEST(AdvRenderers, StringRendererBlendsTheAttributeBrushAndAligns)
{
    wxAdvStringCellRenderer r;
    wxAdvCellAttribute attr;
    attr.m_brush = wxBrush(wxColour(100, 50, 0), wxBRUSHSTYLE_SOLID);
    attr.m_textColour = wxColour(0, 0, 255);
    attr.m_alignment = wxALIGN_LEFT | wxALIGN_CENTRE_VERTICAL;
    wxImage img = Draw(120, 30, [&](wxDC& dc) {
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.SetPen(*wxTRANSPARENT_PEN);
        r.Draw(nullptr, dc, 10, 5, 100, 20, "III", false, false, &attr);
    });
    // This point lies to the right of the short text, so it shows only the fill, halfway between
    // white and the attribute's brush and rounded down: (255 + 100) / 2 = 177, (255 + 50) / 2 =
    // 152, (255 + 0) / 2 = 127.
    EXPECT_EQ(Str(Pixel(img, 100, 8)), Str(wxColour(177, 152, 127)));
    EXPECT_EQ(Str(Pixel(img, 5, 5)), Str(*wxWHITE)); // clipped to the cell
    wxRect ink = Ink(img, wxRect(10, 5, 100, 20));
    // Text in the attribute's colour, at the left edge.
    bool blue = false;
    // One strongly blue pixel is enough, which allows for smoothed glyph edges. Neither background
    // can pass for text: the fill has blue 127, and white has red 255.
    for (int x = ink.x; x <= ink.GetRight(); ++x)
        for (int y = ink.y; y <= ink.GetBottom(); ++y)
            if (Pixel(img, x, y).Blue() > 200 && Pixel(img, x, y).Red() < 100) blue = true;
    EXPECT_TRUE(blue);
    EXPECT_LT(ink.x, 14);
}

TEST(AdvRenderers, CheckMarkOnlyForExactlyOne)
{
    wxAdvBoolCellRenderer r;
    wxAdvCellAttribute attr;
    // Only the exact text "1" counts as checked. The trailing space in "1 " guards against a
    // comparison that trims, and "true" against one that accepts other spellings.
    const wxString texts[] = {"1", "1 ", "true", "0", ""};
    for (const wxString& text : texts) {
        wxImage img = Draw(41, 25, [&](wxDC& dc) { r.Draw(nullptr, dc, 0, 0, 41, 25, text, false, false, &attr); });
        wxRect ink = Ink(img, wxRect(0, 0, 41, 25));
        if (text == "1") {
            // An assertion that ends the test here keeps the centre pixel below from being
            // computed out of an empty rectangle.
            ASSERT_FALSE(ink.IsEmpty());
            // The 15 x 15 mark is centred: (41 - 15) / 2 = 13, (25 - 15) / 2 = 5.
            EXPECT_TRUE(wxRect(13, 5, 15, 15).Contains(ink)) << ink.x << "," << ink.y;
            wxColour c = Pixel(img, ink.x + ink.width / 2, ink.y + ink.height / 2);
            EXPECT_EQ(c.Red(), c.Green()); // grey
        } else {
            EXPECT_TRUE(ink.IsEmpty()) << "'" << text << "'";
        }
    }
}

TEST(AdvRenderers, ColourRendererFillsWithTheNamedColour)
{
    wxAdvColourCellRenderer r;
    wxAdvCellAttribute attr;
    // "no es color" cannot be parsed as a colour, and the cell is expected to come out white
    // instead of keeping some earlier fill.
    struct Case { const char* text; wxColour expected; } cases[] = {
        {"red", wxColour(255, 0, 0)}, {"#00FF80", wxColour(0, 255, 128)}, {"no es color", *wxWHITE}, {"", *wxWHITE}};
    for (const auto& c : cases) {
        wxImage img = Draw(30, 20, [&](wxDC& dc) {
            // A black pen is unlike all the expected fills, so the outline at x = 0 can be told
            // from the interior at (15, 10).
            dc.SetPen(*wxBLACK_PEN);
            r.Draw(nullptr, dc, 0, 0, 30, 20, c.text, false, false, &attr);
        });
        EXPECT_EQ(Str(Pixel(img, 15, 10)), Str(c.expected)) << c.text;
        EXPECT_EQ(Str(Pixel(img, 0, 10)), Str(*wxBLACK)) << c.text; // outline with the current pen
    }
}

// Draws one header cell with no label, so the pixels read back come from the edges, the fill and
// the sort arrow. The expected colours are taken from the system, because the theme decides them.
class HeaderDrawing : public ::testing::Test
{
protected:
    HeaderDrawing() : cell("")
    {
        // The cell starts at the origin, so positions in the cell and in the image are the same.
        // The canvas in Render is larger, 80 x 40.
        cell.m_rect = wxRect(0, 0, 60, 24);
        face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
        dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    }
    // Sort state 2 draws no arrow, while 0 and 1 each draw one. Turning the gradient off leaves a
    // flat face that can be compared exactly. The cell is read from the fixture, so tests change
    // it before calling.
    wxImage Render(bool hovered, bool pressed, int sortState = 2, bool gradient = true)
    {
        wxAdvDefaultHdrCellRenderer r;
        r.m_gradient = gradient;
        return Draw(80, 40, [&](wxDC& dc) {
            dc.SetClippingRegion(cell.m_rect);
            r.Draw(nullptr, dc, &cell, hovered, pressed, sortState);
            dc.DestroyClippingRegion();
        });
    }
    wxAdvHdrCell cell;
    wxColour face, light, dark;
};

TEST_F(HeaderDrawing, PressedSwapsEdgesAndHoveredDarkensAllThree)
{
    using R = wxAdvDefaultHdrCellRenderer;
    // Pressing swaps the two edge colours and leaves the middle alone; hovering applies Darker to
    // whatever colours result. With both, the top left is therefore the darkened dark colour.
    // Darker's own arithmetic is checked in ColourSteps.
    struct Case { bool hovered, pressed; wxColour topLeft, bottomRight, middle; } cases[] = {
        {false, false, light, dark, face},
        {false, true, dark, light, face},
        {true, false, R::Darker(light), R::Darker(dark), R::Darker(face)},
        {true, true, R::Darker(dark), R::Darker(light), R::Darker(face)},
    };
    for (const auto& c : cases) {
        wxImage img = Render(c.hovered, c.pressed, 2, false);
        std::string what = std::string(c.hovered ? "hovered " : "") + (c.pressed ? "pressed" : "");
        EXPECT_EQ(Str(Pixel(img, 0, 12)), Str(c.topLeft)) << what;   // left edge
        EXPECT_EQ(Str(Pixel(img, 30, 0)), Str(c.topLeft)) << what;   // top edge
        // The cell is 60 x 24 from the origin, so its last column is 59 and its last row 23.
        EXPECT_EQ(Str(Pixel(img, 59, 12)), Str(c.bottomRight)) << what;
        EXPECT_EQ(Str(Pixel(img, 30, 23)), Str(c.bottomRight)) << what;
        EXPECT_EQ(Str(Pixel(img, 30, 12)), Str(c.middle)) << what;
    }
}

TEST_F(HeaderDrawing, GradientRunsFromFaceAtTheBottomToLighterAtTheTop)
{
    wxImage img = Render(false, false);
    // With a border of 3, rows 3 and 20 are the first and last inside it (24 - 3 - 1 = 20), the
    // two ends of the gradient.
    wxColour top = Pixel(img, 30, 3), bottom = Pixel(img, 30, 20);
    wxColour lighter = wxAdvDefaultHdrCellRenderer::Lighter(face);
    // Equality is allowed because a face that is already white cannot get lighter: Lighter caps
    // each channel at 255.
    EXPECT_GE(top.Red() + top.Green() + top.Blue(), bottom.Red() + bottom.Green() + bottom.Blue());
    EXPECT_NEAR(bottom.Red(), face.Red(), 4);
    EXPECT_NEAR(top.Red(), lighter.Red(), 4);
}

TEST_F(HeaderDrawing, SortArrowsSitAtTheRightEndInsideTheMargin)
{
    // R = rect less the border (3): x 3..56; the arrow's right edge is 5 (margin) inside: x = 57 - 5 - 11 = 41.
    const wxRect arrowBox(41, 3 + 18 / 2 - 5, 11, 11);
    // Column headers point down or up and row headers right or left for the same two states, so
    // both the state and m_isRowCell choose the image.
    struct Case { bool row; int state; wxAdvImage image; } cases[] = {
        {false, 0, wxADV_IMAGE_DOWN_ARROW}, {false, 1, wxADV_IMAGE_UP_ARROW},
        {true, 0, wxADV_IMAGE_RIGHT_ARROW}, {true, 1, wxADV_IMAGE_LEFT_ARROW}};
    wxImage none = Render(false, false, 2, false);
    for (const auto& c : cases) {
        cell.m_isRowCell = c.row;
        wxImage img = Render(false, false, c.state, false);
        wxImage arrow = wxAdvGetImage(c.image).ConvertToImage();
        int matched = 0, painted = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) {
                // The header's face shows through the transparent pixels, so only the arrow's own
                // pixels can be compared.
                if (arrow.IsTransparent(x, y)) continue;
                ++painted;
                if (Pixel(img, arrowBox.x + x, arrowBox.y + y) == Pixel(arrow, x, y)) ++matched;
            }
        // Without this check a fully transparent image would pass, since zero matches would equal
        // zero painted pixels.
        EXPECT_GT(painted, 10);
        EXPECT_EQ(matched, painted) << "state " << c.state << (c.row ? " row" : " column");
    }
    // The loop ends with a row cell. Going back to a column cell makes the next render comparable
    // with the one taken before the loop.
    cell.m_isRowCell = false;
    EXPECT_EQ(Ink(Render(false, false, 2, false), arrowBox), Ink(none, arrowBox));
    // This is the middle of the arrow's box: 41 + 5 = 46 across and 7 + 5 = 12 down.
    EXPECT_EQ(Str(Pixel(none, 46, 12)), Str(face)); // no arrow for state 2
}

TEST(AdvRenderers, SortArrowsAreFiveLayersFromABaseOfNineToAPointOfOne)
{
    const wxImage right = wxAdvGetImage(wxADV_IMAGE_RIGHT_ARROW).ConvertToImage();
    const wxImage left = wxAdvGetImage(wxADV_IMAGE_LEFT_ARROW).ConvertToImage();
    const wxImage down = wxAdvGetImage(wxADV_IMAGE_DOWN_ARROW).ConvertToImage();
    const wxImage up = wxAdvGetImage(wxADV_IMAGE_UP_ARROW).ConvertToImage();
    const wxColour base(0xA0, 0xC4, 0xFA), point(0x1E, 0x54, 0xBE);
    // The right arrow: its base the column x = 3, rows 1 to 9; its point (7, 5); 9 + 7 + 5 + 3 + 1 pixels.
    int painted = 0;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            // The half height shrinks by one for each column to the right. At x = 5 it is 7 - 5 =
            // 2, so rows 3 to 7 are inside, five pixels; at x = 7 only row 5 is left.
            const bool inside = x >= 3 && x <= 7 && std::abs(y - 5) <= 7 - x;
            EXPECT_EQ(!right.IsTransparent(x, y), inside) << x << "," << y;
            painted += inside;
        }
    EXPECT_EQ(painted, 25);
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(Str(Pixel(right, 3, y)), Str(base)) << y;
    EXPECT_EQ(Str(Pixel(right, 7, 5)), Str(point));
    // The others are the same arrow turned: left mirrored, down across the diagonal, up that mirrored.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const std::string at = std::to_string(x) + "," + std::to_string(y);
            const bool clear = right.IsTransparent(x, y);
            // Following the point of the right arrow, (7, 5), through the three mappings: it lands
            // at (3, 5) in the left arrow, (5, 7) in the down arrow and (5, 3) in the up arrow.
            EXPECT_EQ(left.IsTransparent(10 - x, y), clear) << at;
            EXPECT_EQ(down.IsTransparent(y, x), clear) << at;
            EXPECT_EQ(up.IsTransparent(y, 10 - x), clear) << at;
            // Transparent pixels are compared by shape only, as their stored colour is not
            // visible.
            if (clear) continue;
            EXPECT_EQ(Str(Pixel(left, 10 - x, y)), Str(Pixel(right, x, y))) << at;
            EXPECT_EQ(Str(Pixel(down, y, x)), Str(Pixel(right, x, y))) << at;
            EXPECT_EQ(Str(Pixel(up, y, 10 - x)), Str(Pixel(right, x, y))) << at;
        }
}

TEST(AdvRenderers, TwoLineLabelsAreCentredLineByLine)
{
    wxCoord w = 0, h = 0, lh = 0;
    wxImage img = Draw(200, 100, [&](wxDC& dc) {
        dc.SetFont(*wxNORMAL_FONT);
        dc.SetTextForeground(*wxBLACK);
        // Measuring happens on the DC that draws, after the font is set, so the extents fit the
        // text actually drawn. lh is the height of one line, h that of both.
        dc.GetMultiLineTextExtent("HH\nHHHHHH", &w, &h, &lh);
        wxAdvDefaultHdrCellRenderer::DrawLabel(dc, "HH\nHHHHHH", wxRect(0, 0, 200, 100), wxALIGN_CENTRE, false);
    });
    ASSERT_GT(lh, 0);
    // The two lines are centred as one block: the first starts at (100 - h) / 2 and the second lh
    // below it.
    const int top = (100 - h) / 2;
    wxRect first = Ink(img, wxRect(0, top, 200, lh));
    wxRect second = Ink(img, wxRect(0, top + lh, 200, lh));
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    // Six letters against two should be about three times as wide; asking for more than twice
    // leaves room for letter spacing.
    EXPECT_GT(second.width, 2 * first.width);
    // Both lines must centre on x = 100. If only the block were centred, with its lines flush
    // left, the short first line would lie left of that.
    EXPECT_NEAR(first.x + first.width / 2.0, 100, 2);
    EXPECT_NEAR(second.x + second.width / 2.0, 100, 2);
    // Both lines consist of the same letter, so their ink begins at the same depth within the line
    // and the difference is exactly one line height.
    EXPECT_EQ(second.y - first.y, lh);

    // An empty first line keeps its place.
    wxImage gap = Draw(200, 100, [&](wxDC& dc) {
        dc.SetFont(*wxNORMAL_FONT);
        wxAdvDefaultHdrCellRenderer::DrawLabel(dc, "\nHH", wxRect(0, 0, 200, 100), wxALIGN_CENTRE, false);
    });
    wxCoord gw, gh, glh;
    {
        // A memory DC needs a bitmap selected before it can measure. Its size does not matter,
        // because nothing is drawn on it.
        wxBitmap b(10, 10);
        wxMemoryDC dc(b);
        dc.SetFont(*wxNORMAL_FONT);
        dc.GetMultiLineTextExtent("\nHH", &gw, &gh, &glh);
    }
    // The area runs from the top of the canvas to the start of the second line, so "HH" moving up
    // into the empty line's place would leave ink here.
    EXPECT_TRUE(Ink(gap, wxRect(0, 0, 200, (100 - gh) / 2 + glh)).IsEmpty());
    EXPECT_FALSE(Ink(gap, wxRect(0, (100 - gh) / 2 + glh, 200, glh)).IsEmpty());
}

TEST(AdvRenderers, TurnedLabelsReadUpwards)
{
    wxCoord w = 0, h = 0;
    wxImage img = Draw(100, 200, [&](wxDC& dc) {
        dc.SetFont(*wxNORMAL_FONT);
        dc.SetTextForeground(*wxBLACK);
        dc.GetMultiLineTextExtent("HHHHHH", &w, &h);
        wxAdvDefaultHdrCellRenderer::DrawLabel(dc, "HHHHHH", wxRect(0, 0, 100, 200), wxALIGN_CENTRE, true);
    });
    wxRect ink = Ink(img, wxRect(0, 0, 100, 200));
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GT(ink.height, ink.width); // the text runs up the cell
    // The centre is half of 200 down and half of 100 across. The tolerance covers the gap between
    // the ink and the measured text box, which also has room for descenders.
    EXPECT_NEAR(ink.y + ink.height / 2.0, 100, 3);
    EXPECT_NEAR(ink.x + ink.width / 2.0, 50, 3);
}

// Editors on a real table.
class EditorTest : public ::testing::Test
{
protected:
    // f is declared before rec, so the frame exists when the recorder is built on it and outlives
    // the recorder at the end of the test.
    EditorTest() : rec(f.frame)
    {
        f.Fill(3, 3);
        rec.table = f.table;
    }
    TableFrame f;
    EventRecorder rec;
};

TEST_F(EditorTest, TextEditorOpensOverTheCellAndWritesBackOnEnter)
{
    wxAdvTable* t = f.table;
    // GetCellEditor returns a general editor. The cast is null for any other kind, so it also
    // checks that a plain cell gets the text editor.
    auto* editor = dynamic_cast<wxAdvStringCellEditor*>(t->GetCellEditor(1, 2));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->IsActivatedByClick());
    EXPECT_FALSE(editor->m_text->IsShown());
    EXPECT_EQ(editor->m_text->GetName(), "text");
    t->StartEditing(editor, 1, 2);
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"EDITOR_SHOWN"}));
    EXPECT_TRUE(editor->m_text->IsShown());
    EXPECT_EQ(editor->m_text->GetValue(), "1,2");
    // The cursor stands after the last character: "1,2" has three.
    EXPECT_EQ(editor->m_text->GetInsertionPoint(), 3);
    wxRect cell;
    t->GetCellRect(1, 2, cell);
    // The text control leaves a one pixel frame of the cell free on every side.
    cell.Deflate(1);
    EXPECT_EQ(editor->m_text->GetRect(), cell);
    EXPECT_EQ(t->m_activeEditor, editor);

    // ChangeValue sets the text without sending a text event, so Enter is the only event the
    // editor gets.
    editor->m_text->ChangeValue("nuevo");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, editor->m_text->GetId());
    enter.SetEventObject(editor->m_text);
    // The event is handled within this call, without an event loop, so its effects can be checked
    // straight after it.
    editor->m_text->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(f.model->GetValue(1, 2), "nuevo");
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"EDITOR_SHOWN", "CELL_CHANGE", "EDITOR_HIDDEN"}));
    EXPECT_EQ(rec.events[1].row, 1);
    EXPECT_EQ(rec.events[1].col, 2);
    EXPECT_EQ(rec.events[1].x, -1);
    EXPECT_TRUE(rec.events[1].selecting);
    EXPECT_EQ(rec.modelTextAtChange[0], "1,2"); // the change event comes before the store
    EXPECT_FALSE(editor->m_text->IsShown());
    EXPECT_FALSE(editor->m_active);
    // The coordinate (-1, -1) marks an editor that is on no cell.
    EXPECT_EQ(editor->m_cell, wxAdvCoord(-1, -1));
    EXPECT_EQ(t->m_activeEditor, nullptr);
}

TEST_F(EditorTest, TextEditorWritesBackWhenItLosesTheFocusEvenUnchanged)
{
    wxAdvTable* t = f.table;
    auto* editor = dynamic_cast<wxAdvStringCellEditor*>(t->GetCellEditor(0, 0));
    t->StartEditing(editor, 0, 0);
    rec.Clear();
    wxFocusEvent lost(wxEVT_KILL_FOCUS, editor->m_text->GetId());
    lost.SetEventObject(editor->m_text);
    editor->m_text->GetEventHandler()->ProcessEvent(lost);
    // The editor does not compare old and new text: losing the focus announces a change even
    // though "0,0" is written back as it was.
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"CELL_CHANGE", "EDITOR_HIDDEN"}));
    EXPECT_EQ(f.model->GetValue(0, 0), "0,0");
    // A second focus loss of an idle editor does nothing.
    editor->m_text->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(rec.events.size(), 2u);
}

TEST_F(EditorTest, CheckEditorTogglesAndEndsItself)
{
    wxAdvTable* t = f.table;
    // The type must be set before the editor is asked for, because it decides which editor the
    // table returns.
    f.model->m_types[0][1] = wxADV_TYPE_BOOL;
    auto* editor = t->GetCellEditor(0, 1);
    ASSERT_NE(dynamic_cast<wxAdvBoolCellEditor*>(editor), nullptr);
    EXPECT_TRUE(editor->IsActivatedByClick());
    // Only the exact text "1" turns into "0"; everything else becomes "1", including "1 ". This is
    // the same rule by which the renderer shows the mark.
    const char* before[] = {"1", "0", "true", "", "1 "};
    const char* after[] = {"0", "1", "1", "1", "1"};
    for (int i = 0; i < 5; ++i) {
        f.model->m_values[0][1] = before[i];
        rec.Clear();
        t->StartEditing(editor, 0, 1);
        EXPECT_EQ(f.model->GetValue(0, 1), after[i]) << before[i];
        // The whole edit runs inside StartEditing. The change is announced before EDITOR_SHOWN,
        // unlike the text editor, which is shown first and writes later.
        EXPECT_EQ(rec.Names(), (std::vector<std::string>{"CELL_CHANGE", "EDITOR_SHOWN", "EDITOR_HIDDEN"}));
        EXPECT_FALSE(editor->m_active);
        EXPECT_EQ(t->m_activeEditor, nullptr);
    }
}

// Confirms or cancels the colour dialog. (The toolkit's dialog reads its answer back from the native
// chooser, so the test confirms the colour the dialog was opened with.)
class AnswerColour : public wxExpectModalBase<wxColourDialog>
{
public:
    // shown is optional. When given, it must live until the dialog has been answered, since
    // OnInvoked writes through it.
    explicit AnswerColour(int answer, wxColour* shown = nullptr) : m_answer(answer), m_shown(shown) {}

protected:
    // The value returned here is what ShowModal gives the editor, without the dialog waiting for a
    // user. The method is const, so the colour is handed out through a pointer.
    int OnInvoked(wxColourDialog* dlg) const override
    {
        if (m_shown) *m_shown = dlg->GetColourData().GetColour();
        return m_answer;
    }

private:
    int m_answer;
    wxColour* m_shown;
};

TEST_F(EditorTest, ColourEditorWritesTheConfirmedColourOrStaysOpenOnCancel)
{
    wxAdvTable* t = f.table;
    f.model->m_types[2][0] = wxADV_TYPE_COLOUR;
    auto* editor = t->GetCellEditor(2, 0);
    ASSERT_NE(dynamic_cast<wxAdvColourCellEditor*>(editor), nullptr);
    EXPECT_TRUE(editor->IsActivatedByClick());

    // The dialog opens on the cell's colour; the answer is written in its text form (names stay names).
    struct Case { const char* cell; const char* written; } cases[] = {{"blue", "blue"}, {"#102030", "rgb(16, 32, 48)"}};
    for (const auto& c : cases) {
        f.model->m_values[2][0] = c.cell;
        rec.Clear();
        wxColour shown;
        wxTEST_DIALOG(t->StartEditing(editor, 2, 0), AnswerColour(wxID_OK, &shown));
        EXPECT_EQ(shown, wxColour(c.cell));
        EXPECT_EQ(f.model->GetValue(2, 0), c.written);
        EXPECT_EQ(rec.Names(), (std::vector<std::string>{"CELL_CHANGE", "EDITOR_SHOWN", "EDITOR_HIDDEN"}));
        EXPECT_EQ(t->m_activeEditor, nullptr);
    }

    rec.Clear();
    f.model->m_values[2][0] = "#102030";
    wxTEST_DIALOG(t->StartEditing(editor, 2, 0), AnswerColour(wxID_CANCEL));
    EXPECT_EQ(f.model->GetValue(2, 0), "#102030");
    // Cancelling neither writes nor closes: no change and no hiding is announced, and the hiding
    // follows only from StopEditing below.
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"EDITOR_SHOWN"}));
    EXPECT_EQ(t->m_activeEditor, editor); // still open until the table stops editing
    t->StopEditing();
    EXPECT_EQ(rec.Names(), (std::vector<std::string>{"EDITOR_SHOWN", "EDITOR_HIDDEN"}));
    EXPECT_EQ(f.model->GetValue(2, 0), "#102030");

    // A text naming no colour opens the dialog without a colour and does not trip the toolkit.
    f.model->m_values[2][0] = "nada";
    wxTEST_DIALOG(t->StartEditing(editor, 2, 0), AnswerColour(wxID_CANCEL));
    // After a cancel the editor is still active, so the edit is ended here before the fixture is
    // torn down.
    t->StopEditing();
}

TEST_F(EditorTest, EditorValueAccessWhileIdle)
{
    wxAdvTable* t = f.table;
    // This editor is built directly and never started, so it has no cell to read from or write to.
    wxAdvBoolCellEditor idle(t);
    EXPECT_EQ(idle.GetValue(), "");
    idle.SetValue("1"); // idle: writes nothing
    EXPECT_TRUE(rec.events.empty());
    wxAdvBoolCellEditor orphan(nullptr);
    // The orphan gets a valid cell so that the missing table is the only thing that can stop the
    // write.
    orphan.m_cell = wxAdvCoord(0, 0);
    orphan.SetValue("1");
    EXPECT_EQ(f.model->GetValue(0, 0), "0,0");
}

} // namespace
