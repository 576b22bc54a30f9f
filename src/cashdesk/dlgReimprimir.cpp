// dlgReimprimir on the shared folio receipts (common/FolioReceipts.h) and the titled markup route.
#include "cashdesk/dlgReimprimir.h"
#include <wx/sizer.h>
#include "common/FolioReceipts.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/pdf/pdfxml.h"
#include "common/report/ReportFilters.h"

namespace {
const int kTextoId = 1;
const int kPdfId = 2;

// The two receipt commands that differ from the folio print's by a blank.
const ReceiptCommands kReprintTextReceipts = {"select * from rfichadisperciont(%li, '%s', %li);",
                                              "select * from rfoliot(%li, '%s', %li);",
                                              "select * from rfichaprestamot(%li,'%s', %li);"};
} // namespace

wxBEGIN_EVENT_TABLE(dlgReimprimir, wxDialog)
    EVT_TOOL(kTextoId, dlgReimprimir::OnTexto)
    EVT_TOOL(kPdfId, dlgReimprimir::OnPdf)
wxEND_EVENT_TABLE()

dlgReimprimir::dlgReimprimir(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Reimpresión de folios"))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddFolioPrintTools(this, top, kTextoId, kPdfId);

    const FolioKeyForm form = AddFolioKeyForm(this, top, wxEmptyString, false);
    m_fecha = form.Fecha;
    m_folio = form.Folio;
    m_serie = form.Serie;

    SetSizerAndFit(top);
    Centre(wxBOTH);
}

void dlgReimprimir::OnTexto(wxCommandEvent&)
{
    RunGuarded([&] {
        PrintFolioAsText(this, ReportNumber(m_folio->GetValue()), m_serie->GetValue(), ReportDate(m_fecha),
                         kReprintTextReceipts);
    });
}

void dlgReimprimir::OnPdf(wxCommandEvent&) { RunGuarded([&] { PrintPdf(); }); }

void dlgReimprimir::PrintPdf()
{
    for (int i = 0; i < 3; ++i) RemoveReceiptPages();
    LogLine("Reimprimiendo folio");
    const wxString serie = m_serie->GetValue();
    const FolioType type = LookUpFolio(ReportNumber(m_folio->GetValue()), serie, ReportDate(m_fecha));
    if (type.TransaccionID < 0) return;
    // Drawn into the working directory; the blank receipt form of the same name lives in the resource folder.
    PrintTitledMarkup(FormatCommand("SELECT * FROM rfolioxml(%li, '%s' );", type.TransaccionID, serie), "recibo.pdf",
                      Echo::Bare);
}
