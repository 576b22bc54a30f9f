// Cell attributes, cell renderers and header cell renderers of wxAdvTable.
#pragma once
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

class wxAdvTable;
class wxAdvHdrCell;

class wxAdvCellAttribute
{
public:
    wxAdvCellAttribute();
    virtual ~wxAdvCellAttribute() = default;

    wxBrush m_brush;       // blended with the table's background when not transparent
    wxFont m_font;
    int m_alignment;
    wxColour m_textColour; // invalid: the drawing context keeps its own
};

class wxAdvCellRenderer
{
public:
    virtual ~wxAdvCellRenderer() = default;
    // The table has already chosen brush and pen from inSelection and isCursor.
    virtual void Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height, const wxString& value,
                      bool inSelection, bool isCursor, wxAdvCellAttribute* attribute) = 0;
};

class wxAdvStringCellRenderer : public wxAdvCellRenderer
{
public:
    void Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height, const wxString& value,
              bool inSelection, bool isCursor, wxAdvCellAttribute* attribute) override;
};

// A check mark centred in the cell when the text is exactly "1".
class wxAdvBoolCellRenderer : public wxAdvCellRenderer
{
public:
    void Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height, const wxString& value,
              bool inSelection, bool isCursor, wxAdvCellAttribute* attribute) override;
};

// The cell filled with the colour its text names ("red", "#RRGGBB").
class wxAdvColourCellRenderer : public wxAdvCellRenderer
{
public:
    void Draw(wxAdvTable* table, wxDC& dc, int x, int y, int width, int height, const wxString& value,
              bool inSelection, bool isCursor, wxAdvCellAttribute* attribute) override;
};

class wxAdvHdrCellRenderer
{
public:
    virtual ~wxAdvHdrCellRenderer() = default;
    // sortState: 0 ascending, 1 descending, 2 no arrow.
    virtual void Draw(wxAdvTable* table, wxDC& dc, wxAdvHdrCell* cell, bool hovered, bool pressed,
                      int sortState) = 0;
    virtual wxAdvHdrCellRenderer* Clone() = 0;
};

class wxAdvDefaultHdrCellRenderer : public wxAdvHdrCellRenderer
{
public:
    wxAdvDefaultHdrCellRenderer() : m_borderWidth(3), m_gradient(true) {}

    void Draw(wxAdvTable* table, wxDC& dc, wxAdvHdrCell* cell, bool hovered, bool pressed, int sortState) override;
    wxAdvHdrCellRenderer* Clone() override { return new wxAdvDefaultHdrCellRenderer(); }
    virtual void DrawBackground(wxDC& dc, wxAdvHdrCell* cell, bool hovered, bool pressed);

    // Each channel times 0.8, or times 1.2 capped at 255, truncated; alpha 255.
    static wxColour Darker(const wxColour& colour);
    static wxColour Lighter(const wxColour& colour);
    // A multi-line label placed in rect by the alignment flags; turned text reads upwards.
    static void DrawLabel(wxDC& dc, const wxString& label, const wxRect& rect, int alignment, bool vertical);
    // The sunken or raised frame of a header cell.
    static void DrawFrame(wxDC& dc, const wxRect& rect, const wxColour& face, const wxColour& light,
                          const wxColour& dark, int borderWidth, bool gradient);

    int m_borderWidth;
    bool m_gradient;
};
