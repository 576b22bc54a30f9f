// wxImagePanel: a panel that draws one picture scaled to fill it (the main window's background).
#pragma once
#include <future>
#include <wx/image.h>
#include <wx/panel.h>

class wxImagePanel : public wxPanel
{
public:
    wxImagePanel(wxWindow* parent, const wxString& file, wxBitmapType type);
    // The panel of a picture read ahead (ReadAhead of the same file).
    wxImagePanel(wxWindow* parent, const wxString& file, std::shared_future<wxImage> picture);

    // The picture of file, decoded on a thread of its own while the caller goes on: the main window's
    // background is a large PNG that takes about as long to decode as the log-in takes to be answered.
    static std::shared_future<wxImage> ReadAhead(const wxString& file, wxBitmapType type);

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
