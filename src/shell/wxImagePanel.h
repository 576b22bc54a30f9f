// wxImagePanel: a panel that draws one picture scaled to fill it (the main window's background).
#pragma once
#include <wx/image.h>
#include <wx/panel.h>

class wxImagePanel : public wxPanel
{
public:
    wxImagePanel(wxWindow* parent, const wxString& file, wxBitmapType type);

    // The size the picture was last scaled for; (-1, -1) before the first paint.
    wxSize ScaledSize() const { return wxSize(m_width, m_height); }
    bool HasPicture() const { return m_image.IsOk(); }
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxImage m_image;
    wxBitmap m_scaled;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
