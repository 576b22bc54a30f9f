// wxPenStyleComboBox: the owner-drawn contract list.
#include "cashdesk/wxPenStyleComboBox.h"
#include <wx/dc.h>

void wxPenStyleComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item == wxNOT_FOUND || (flags & wxODCB_PAINTING_CONTROL)) return;
    wxRect r(rect);
    r.Deflate(3);
    r.height -= 6;
    // In a 40-pixel row the height shrinks to 34, then 28. With 16-pixel text the offset is (14 -
    // 16) / 2 = -1, so the text starts 2 pixels below the row's top.
    dc.DrawText(GetString(item), r.x + 3, r.y + ((r.height / 2) - dc.GetCharHeight()) / 2);
}

wxCoord wxPenStyleComboBox::OnMeasureItem(size_t) const { return 40; }

// A width of -1 makes the base class measure the item's text.
wxCoord wxPenStyleComboBox::OnMeasureItemWidth(size_t) const { return -1; }

void wxPenStyleComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // The selected row keeps the standard highlight even when its position is odd.
    if ((flags & (wxODCB_PAINTING_CONTROL | wxODCB_PAINTING_SELECTED)) || item % 2 == 0) {
        wxOwnerDrawnComboBox::OnDrawBackground(dc, rect, item, flags);
        return;
    }
    const wxColour amarillo(255, 255, 200);
    dc.SetBrush(wxBrush(amarillo));
    dc.SetPen(wxPen(amarillo));
    dc.DrawRectangle(rect);
}
