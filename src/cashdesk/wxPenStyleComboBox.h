// wxPenStyleComboBox: the contract list of the deposit and withdrawal windows. The closed control stays
// blank (the choice shows in the boxes beside it); open, its rows are 40 pixels high with the text in their
// upper part and every other row light yellow.
#pragma once
#include <wx/odcombo.h>

class wxPenStyleComboBox : public wxOwnerDrawnComboBox
{
public:
    using wxOwnerDrawnComboBox::wxOwnerDrawnComboBox;

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
};
