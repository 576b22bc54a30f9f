// wxImagePanel: a panel that draws one picture scaled to fill it (the main window's background).
#pragma once
#include <future>
#include <wx/image.h>
#include <wx/panel.h>

class wxImagePanel : public wxPanel
{
public:
    // A picture decoded ahead and, when a size was expected, the same picture scaled to that size, and as the
    // bitmap that is drawn (its pixels are converted off the toolkit's thread too).
    struct Picture
    {
        wxImage image;
        wxImage scaled;
        wxBitmap bitmap;
    };

    wxImagePanel(wxWindow* parent, const wxString& file, wxBitmapType type);
    // The panel of a picture read ahead (ReadAhead of the same file).
    wxImagePanel(wxWindow* parent, const wxString& file, std::shared_future<Picture> picture);

    // The picture of file, decoded on a thread of its own while the caller goes on: the main window's
    // background is a large PNG that takes about as long to decode as the log-in takes to be answered. Given the
    // size the panel is expected to be first painted at, the thread scales it too, and that paint only converts it.
    static std::shared_future<Picture> ReadAhead(const wxString& file, wxBitmapType type,
                                                 const wxSize& expected = wxDefaultSize);
    // The same when the size is known only later (the main window's menu bar is built during the log-in): the
    // thread decodes at once and scales once expected is ready; a size never given leaves the picture unscaled.
    static std::shared_future<Picture> ReadAhead(const wxString& file, wxBitmapType type,
                                                 std::shared_future<wxSize> expected);

    // The size the picture was last scaled for; (-1, -1) before the first paint.
    wxSize ScaledSize() const { return wxSize(m_width, m_height); }
    bool HasPicture() const { return m_image.IsOk(); }
    void Draw(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    wxImage m_image;
    wxBitmap m_prescaled; // until the first paint
    wxBitmap m_scaled;
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
