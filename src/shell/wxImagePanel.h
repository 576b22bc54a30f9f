// wxImagePanel: a panel that draws one picture scaled to fill it (the main window's background).
#pragma once
#include <future>
#include <memory>
#include <wx/image.h>
#include <wx/panel.h>

typedef struct _cairo_surface cairo_surface_t;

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

    // A scaled picture already copied to the display's server: painting it is a copy there, where the picture
    // drawn from memory is sent whole on every paint (2.6 MB for the main window).
    using ServerPicture = std::shared_ptr<cairo_surface_t>;

    wxImagePanel(wxWindow* parent, const wxString& file, wxBitmapType type);
    // The panel of a picture read ahead (ReadAhead of the same file), and its copy on the server when one was made
    // (otherwise the panel makes it).
    wxImagePanel(wxWindow* parent, const wxString& file, std::shared_future<Picture> picture,
                 ServerPicture onServer = nullptr);

    // The picture of file, decoded on a thread of its own while the caller goes on: the main window's
    // background is a large PNG that takes about as long to decode as the log-in takes to be answered. Given the
    // size the panel is expected to be first painted at, the thread scales it too, and that paint only converts it.
    static std::shared_future<Picture> ReadAhead(const wxString& file, wxBitmapType type,
                                                 const wxSize& expected = wxDefaultSize);
    // The same when the size is known only later (the main window's menu bar is built during the log-in): the
    // thread decodes at once and scales once expected is ready; a size never given leaves the picture unscaled.
    static std::shared_future<Picture> ReadAhead(const wxString& file, wxBitmapType type,
                                                 std::shared_future<wxSize> expected);

    // Sends the picture's scaled bitmap to the display's server, on the toolkit's thread: done while the log-in
    // waits for the database, the server takes it in meanwhile. Null when there is no scaled bitmap.
    static ServerPicture Upload(const Picture& picture);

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
    ServerPicture m_onServer; // m_scaled's pixels on the server, while the size they were made for holds
    int m_width;
    int m_height;

    wxDECLARE_EVENT_TABLE();
};
