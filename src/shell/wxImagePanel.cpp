// The background panel of the main window.
#include "shell/wxImagePanel.h"
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/log.h>
#include "common/Session.h"

wxBEGIN_EVENT_TABLE(wxImagePanel, wxPanel)
    EVT_PAINT(wxImagePanel::OnPaint)
    EVT_SIZE(wxImagePanel::OnSize)
wxEND_EVENT_TABLE()

wxImagePanel::wxImagePanel(wxWindow* parent, const wxString& file, wxBitmapType type)
    : wxImagePanel(parent, file, ReadAhead(file, type))
{
}

wxImagePanel::wxImagePanel(wxWindow* parent, const wxString& file, std::shared_future<Picture> picture)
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
        m_prescaled = wxBitmap();
        m_width = size.x;
        m_height = size.y;
    }
    dc.DrawBitmap(m_scaled, 0, 0, false);
}

void wxImagePanel::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}
