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
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      m_width(-1), m_height(-1)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A missing picture leaves the panel plain; say so on the echo rather than in a box over the login.
    if (!wxFileName::FileExists(file)) {
        LogLine(std::string("No se encuentra la imagen ") + std::string(file.utf8_str()));
        return;
    }
    wxLogNull quiet;
    if (!m_image.LoadFile(file, type)) LogLine(std::string("No se pudo leer la imagen ") + std::string(file.utf8_str()));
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
        m_scaled = wxBitmap(m_image.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL));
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
