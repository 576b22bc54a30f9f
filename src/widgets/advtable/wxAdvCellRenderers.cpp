// Cell attributes, cell renderers and header cell renderers of wxAdvTable.
#include "widgets/advtable/wxAdvCellRenderers.h"
#include <algorithm>
#include <vector>
#include <wx/gdicmn.h>
#include <wx/pen.h>
#include <wx/settings.h>
#include "widgets/advtable/wxAdvHdrCell.h"
#include "widgets/advtable/wxAdvTableImages.h"

// Paints the cells and headers of the table on the DC it is given. A cell renderer gets the cell's
// text and rectangle, and the text renderer also applies the attribute's brush, font, text colour
// and alignment. The header renderer works in layers: DrawBackground picks the system colours for
// the hovered and pressed states, DrawFrame fills and edges the cell, then come the sort arrow and
// the label. The drawing methods leave their pens, brushes and fonts selected in the DC, so a
// caller must set what it needs before its next drawing.
wxAdvCellAttribute::wxAdvCellAttribute()
    : m_brush(*wxBLACK, wxBRUSHSTYLE_TRANSPARENT), m_font(*wxNORMAL_FONT), m_alignment(wxALIGN_RIGHT | wxALIGN_CENTRE)
{
}

void wxAdvStringCellRenderer::Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height,
                                   const wxString& value, bool inSelection, bool isCursor,
                                   wxAdvCellAttribute* attribute)
{
    dc.SetClippingRegion(x, y, width, height);
    // A transparent brush, the attribute's default, means the cell has no background of its own
    // and keeps the brush the caller selected.
    if (attribute->m_brush.IsOk() && attribute->m_brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT) {
        wxColour a = dc.GetBrush().GetColour();
        wxColour b = attribute->m_brush.GetColour();
        if (a.IsOk() && b.IsOk()) {
            // Averages each channel of the caller's brush and the attribute's, so both stay
            // visible: white (255, 255, 255) with red (255, 0, 0) gives (255, 127, 127).
            wxColour mix((a.Red() + b.Red()) >> 1, (a.Green() + b.Green()) >> 1, (a.Blue() + b.Blue()) >> 1);
            dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(mix, attribute->m_brush.GetStyle()));
        }
    }
    dc.DrawRectangle(x, y, width, height);
    dc.SetFont(attribute->m_font);
    if (attribute->m_textColour.IsOk()) dc.SetTextForeground(attribute->m_textColour);
    dc.DrawLabel(value, wxRect(x, y, width, height), attribute->m_alignment);
    dc.DestroyClippingRegion();
}

void wxAdvBoolCellRenderer::Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height,
                                 const wxString& value, bool inSelection, bool isCursor, wxAdvCellAttribute* attribute)
{
    // Nothing at all is painted for other values, not even a background, so what lies under the
    // cell stays.
    if (value != "1") return;
    const wxBitmap& check = wxAdvGetImage(wxADV_IMAGE_CHECK);
    dc.SetClippingRegion(x, y, width, height);
    // Half of the spare room goes on each side: a 16-pixel image in a cell 40 wide starts 12
    // pixels in. An image larger than the cell gets a negative offset and is cut by the clipping
    // region.
    dc.DrawBitmap(check, x + (width - check.GetWidth()) / 2, y + (height - check.GetHeight()) / 2, true);
    dc.DestroyClippingRegion();
}

void wxAdvColourCellRenderer::Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height,
                                   const wxString& value, bool inSelection, bool isCursor,
                                   wxAdvCellAttribute* attribute)
{
    wxColour colour;
    colour.Set(value);
    // A text that names no colour leaves the table's background showing; the toolkit here refuses to
    // paint with an invalid colour.
    if (colour.IsOk())
        dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(colour, wxBRUSHSTYLE_SOLID));
    else
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The outline takes the pen already selected in the DC; the value itself is not written as
    // text.
    dc.DrawRectangle(x, y, width, height);
}

wxColour wxAdvDefaultHdrCellRenderer::Darker(const wxColour& c)
{
    // Multiplies before dividing, in int, so no precision is lost early: 200 becomes 160. The
    // result is opaque whatever the alpha of the source.
    return wxColour(c.Red() * 8 / 10, c.Green() * 8 / 10, c.Blue() * 8 / 10, 255);
}

wxColour wxAdvDefaultHdrCellRenderer::Lighter(const wxColour& c)
{
    // The cap matters because a channel holds one byte: 230 x 12 / 10 is 276, which would wrap
    // round to 20, a dark value, instead of 255.
    auto up = [](int v) { return std::min(255, v * 12 / 10); };
    return wxColour(up(c.Red()), up(c.Green()), up(c.Blue()), 255);
}

void wxAdvDefaultHdrCellRenderer::Draw(wxAdvTable* table, wxDC& dc, wxAdvHdrCell* cell, bool hovered, bool pressed,
                                       int sortState)
{
    DrawBackground(dc, cell, hovered, pressed);
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    wxRect r = cell->m_rect;
    r.Deflate(m_borderWidth);
    // Values other than 0 and 1 draw no arrow. Row headers use the horizontal arrows, column
    // headers the vertical ones.
    if (sortState == 0 || sortState == 1) {
        wxAdvImage image = cell->m_isRowCell ? (sortState == 0 ? wxADV_IMAGE_RIGHT_ARROW : wxADV_IMAGE_LEFT_ARROW)
                                             : (sortState == 0 ? wxADV_IMAGE_DOWN_ARROW : wxADV_IMAGE_UP_ARROW);
        const wxBitmap& arrow = wxAdvGetImage(image);
        // Measured back from the right edge inside the border: with r.x 2, width 96, margin 3 and
        // an arrow 8 wide, it starts at 2 + 96 - 3 - 8 = 87.
        dc.DrawBitmap(arrow, r.x + r.width - cell->m_margin - arrow.GetWidth(),
                      r.y + r.height / 2 - arrow.GetHeight() / 2, true);
    }
    DrawLabel(dc, cell->m_label, r, cell->m_verticalAlign | cell->m_horizontalAlign, cell->m_verticalText);
}

void wxAdvDefaultHdrCellRenderer::DrawBackground(wxDC& dc, wxAdvHdrCell* cell, bool hovered, bool pressed)
{
    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    // Exchanging the edge colours puts the dark one at the top and left, which makes the cell look
    // sunken.
    if (pressed) std::swap(light, dark);
    if (hovered) {
        face = Darker(face);
        light = Darker(light);
        dark = Darker(dark);
    }
    DrawFrame(dc, cell->m_rect, face, light, dark, m_borderWidth, m_gradient);
}

void wxAdvDefaultHdrCellRenderer::DrawFrame(wxDC& dc, const wxRect& rect, const wxColour& face, const wxColour& light,
                                            const wxColour& dark, int borderWidth, bool gradient)
{
    dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(face, wxBRUSHSTYLE_SOLID));
    // The pen matches the fill, or the plain rectangle would get an outline in whatever colour was
    // selected before.
    dc.SetPen(*wxThePenList->FindOrCreatePen(face, 1, wxPENSTYLE_SOLID));
    if (gradient)
        dc.GradientFillLinear(rect, face, Lighter(face), wxNORTH);
    else
        dc.DrawRectangle(rect);
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    dc.SetPen(*wxThePenList->FindOrCreatePen(light, borderWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(x, y, x, y + h);
    dc.DrawLine(x, y, x + w, y);
    dc.SetPen(*wxThePenList->FindOrCreatePen(dark, borderWidth, wxPENSTYLE_SOLID));
    // These two edges run at x + w and y + h, one pixel past the last column and row of the
    // rectangle: with x 0 and w 100 the columns end at 99 and the line is at 100.
    dc.DrawLine(x + w, y, x + w, y + h);
    dc.DrawLine(x, y + h, x + w, y + h);
}

void wxAdvDefaultHdrCellRenderer::DrawLabel(wxDC& dc, const wxString& label, const wxRect& rect, int alignment,
                                            bool vertical)
{
    wxCoord w = 0, h = 0, lh = 0;
    dc.GetMultiLineTextExtent(label, &w, &h, &lh);
    // Vertical text is turned by a quarter, so the block is as wide as the lines are high together
    // and as high as the longest line is long.
    const int bw = vertical ? h : w;
    const int bh = vertical ? w : h;

    int bx = rect.x;
    // Right is tested before centre, so it wins when both flags are set. For a block 40 wide in a
    // rectangle 100 wide at 0, right gives 60 and centre 30.
    if (alignment & wxALIGN_RIGHT)
        bx = rect.x + rect.width - bw;
    else if (alignment & wxALIGN_CENTRE_HORIZONTAL)
        bx = rect.x + (rect.width - bw) / 2;
    int by = rect.y;
    if (alignment & wxALIGN_BOTTOM)
        by = rect.y + rect.height - bh;
    else if (alignment & wxALIGN_CENTRE_VERTICAL)
        by = rect.y + (rect.height - bh) / 2;

    std::vector<wxString> lines(1);
    for (wxUniChar ch : label) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }

    // The position that advances from line to line: down the page for horizontal text, to the
    // right for vertical text.
    int pos = vertical ? bx : by;
    for (const wxString& line : lines) {
        if (!line.empty()) {
            wxCoord lw = 0, lineH = 0;
            dc.GetTextExtent(line, &lw, &lineH);
            if (!vertical) {
                int x = bx;
                // Each line is aligned again within the block, whose width w is that of the
                // longest line.
                if (alignment & wxALIGN_RIGHT)
                    x = bx + w - lw;
                else if (alignment & wxALIGN_CENTRE_HORIZONTAL)
                    x = bx + (w - lw) / 2;
                dc.DrawText(line, x, pos);
            } else {
                // Along the reading direction the vertical flags place each line.
                int y = by + lw;
                if (alignment & wxALIGN_BOTTOM)
                    y = by + w;
                else if (alignment & wxALIGN_CENTRE_VERTICAL)
                    y = by + w / 2 + lw / 2;
                dc.DrawRotatedText(line, pos, y, 90);
            }
        }
        // Empty lines advance too, so a blank line in the label keeps its room.
        pos += lh;
    }
}
