// The background panel of the main window.
#include "shell/wxImagePanel.h"
#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/log.h>
#include "common/Session.h"

namespace {
// The bitmap keeps the pixels in the drawing library's form once it has been drawn once: drawn here into a
// throw-away surface (memory only), so that its first real paint does not convert them.
void ConvertForDrawing(const wxBitmap& bitmap)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    bitmap.SetSourceSurface(cr, 0, 0);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}
} // namespace

wxBEGIN_EVENT_TABLE(wxImagePanel, wxPanel)
    EVT_PAINT(wxImagePanel::OnPaint)
    EVT_SIZE(wxImagePanel::OnSize)
wxEND_EVENT_TABLE()

wxImagePanel::wxImagePanel(wxWindow* parent, const wxString& file, wxBitmapType type)
    : wxImagePanel(parent, file, ReadAhead(file, type))
{
}

wxImagePanel::wxImagePanel(wxWindow* parent, const wxString& file, std::shared_future<Picture> picture,
                           ServerPicture onServer)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_width(-1), m_height(-1)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A missing picture leaves the panel plain; say so on the echo rather than in a box over the login.
    if (!wxFileName::FileExists(file)) {
        LogLine(std::string("No se encuentra la imagen ") + std::string(file.utf8_str()));
        return;
    }
    m_image = picture.get().image;
    m_prescaled = picture.get().bitmap;
    if (!m_image.IsOk()) LogLine(std::string("No se pudo leer la imagen ") + std::string(file.utf8_str()));
    m_onServer = onServer ? onServer : Upload(picture.get());
}

wxImagePanel::ServerPicture wxImagePanel::Upload(const Picture& picture)
{
    if (!picture.bitmap.IsOk()) return nullptr;
    // A surface like the screen's is one on the server.
    wxScreenDC screen;
    auto* screenContext = static_cast<cairo_t*>(screen.GetImpl()->GetCairoContext());
    if (!screenContext) return nullptr;
    cairo_surface_t* surface = cairo_surface_create_similar(cairo_get_target(screenContext), CAIRO_CONTENT_COLOR,
                                                            picture.bitmap.GetWidth(), picture.bitmap.GetHeight());
    ServerPicture onServer(surface, cairo_surface_destroy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(surface);
    picture.bitmap.SetSourceSurface(cr, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return onServer;
}

std::shared_future<wxImagePanel::Picture> wxImagePanel::ReadAhead(const wxString& file, wxBitmapType type,
                                                                   const wxSize& expected)
{
    std::promise<wxSize> size;
    size.set_value(expected);
    return ReadAhead(file, type, size.get_future().share());
}

std::shared_future<wxImagePanel::Picture> wxImagePanel::ReadAhead(const wxString& file, wxBitmapType type,
                                                                   std::shared_future<wxSize> expected)
{
    // Handlers are added here, on the toolkit's thread; the decoding thread only reads.
    if (type == wxBITMAP_TYPE_PNG && !wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxFileName::FileExists(file)) return std::async(std::launch::deferred, [] { return Picture(); }).share();
    return std::async(std::launch::async, [file, type, expected] {
               wxLogNull quiet;
               Picture picture;
               picture.image.LoadFile(file, type);
               wxSize size = wxDefaultSize;
               try {
                   if (expected.valid()) size = expected.get();
               } catch (const std::future_error&) {
                   // The caller gave up before knowing the size: the first paint scales.
               }
               if (picture.image.IsOk() && size.x > 0 && size.y > 0) {
                   picture.scaled = picture.image.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
                   // Memory only (a pixel buffer, no display resource), so it may be made here.
                   picture.bitmap = wxBitmap(picture.scaled);
                   ConvertForDrawing(picture.bitmap);
               }
               return picture;
           })
        .share();
}

void wxImagePanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void wxImagePanel::Draw(wxDC& dc)
{
    wxSize size = dc.GetSize();
    if (!m_image.IsOk() || size.x <= 0 || size.y <= 0) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    if (size.x != m_width || size.y != m_height) {
        // The same scaling as the reading thread's, when that was done for this size.
        const bool ready = m_prescaled.IsOk() && m_prescaled.GetSize() == size;
        m_scaled = ready ? m_prescaled : wxBitmap(m_image.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL));
        if (!ready) m_onServer.reset();
        m_prescaled = wxBitmap();
        m_width = size.x;
        m_height = size.y;
    }
    auto* cr = m_onServer ? static_cast<cairo_t*>(dc.GetImpl()->GetCairoContext()) : nullptr;
    if (!cr) {
        dc.DrawBitmap(m_scaled, 0, 0, false);
        return;
    }
    // The same pixels at the same place as DrawBitmap's, taken from the copy on the server.
    cairo_save(cr);
    cairo_set_source_surface(cr, m_onServer.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void wxImagePanel::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}
