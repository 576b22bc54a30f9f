// dlgConsultaFoto on cCliente::LoadPhoto, through the file "foto.jpg" of the working directory.
#include "reports/portfolio/dlgConsultaFoto.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "model/cCliente.h"
#include <cstdio>
#include <string>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace {
const int kFotoId = 5105;
const char* const kFotoFile = "foto.jpg";
} // namespace

dlgConsultaFoto::dlgConsultaFoto(wxWindow* parent, long clienteID)
    : wxDialog(parent, wxID_ANY, "Consulta de Foto", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_clienteID(clienteID)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxStaticBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    auto* frame = new wxStaticBoxSizer(box, wxVERTICAL);
    m_foto = new wxStaticBitmap(box, kFotoId, wxNullBitmap, wxDefaultPosition, wxSize(320, 240), 0, "staticBitmap");
    frame->Add(m_foto, wxSizerFlags(0).Expand());
    top->Add(frame, wxSizerFlags(1));
    ShowPhoto();
    top->Fit(this);
    top->SetSizeHints(this);
    CentreOnParent(wxBOTH);
}

void dlgConsultaFoto::ShowPhoto()
{
    std::remove(kFotoFile);
    if (m_clienteID <= 0) return;
    unsigned int oid = 0;
    // A photo that cannot be read shows the server's message and the empty frame.
    if (!RunGuarded([&] { oid = cCliente::LoadPhoto(static_cast<int32_t>(m_clienteID)); })) return;
    LogLine("ID " + std::to_string(oid));
    if (oid == 0) return;
    wxImage image;
    wxLogNull quiet; // a file that is no picture shows the empty frame, not the toolkit's complaint
    if (!image.LoadFile(kFotoFile, wxBITMAP_TYPE_JPEG) || !image.IsOk()) return;
    image.Rescale(320, 240, wxIMAGE_QUALITY_NORMAL);
    m_foto->SetBitmap(wxBitmap(image));
}
