// dlgImprimirF on the shared folio receipts (common/FolioReceipts.h) and the member route of FormPrinter.
#include "cashdesk/dlgImprimirF.h"
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include "common/FolioReceipts.h"
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/pdf/FormPrinter.h"
#include "common/report/ReportFilters.h"

namespace {
const int kTextoId = 1;
const int kPdfId = 2;
} // namespace

wxBEGIN_EVENT_TABLE(dlgImprimirF, wxDialog)
    EVT_TOOL(kTextoId, dlgImprimirF::OnTexto)
    EVT_TOOL(kPdfId, dlgImprimirF::OnPdf)
wxEND_EVENT_TABLE()

dlgImprimirF::dlgImprimirF(wxWindow* parent, long folio, cFecha fecha)
    : wxDialog(parent, wxID_ANY, "Impresion de folio")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddFolioPrintTools(this, top, kTextoId, kPdfId);

    // The folio is narrowed to int because "%i" reads an int. The three controls the form hands
    // back are kept, since both print routes read the folio key from them at the moment of the
    // click.
    const FolioKeyForm form = AddFolioKeyForm(this, top, wxString::Format("%i", static_cast<int>(folio)), true);
    m_fecha = form.Fecha;
    m_folio = form.Folio;
    m_serie = form.Serie;
    // Mes counts from 1 and wxDateTime::Month from 0, so March goes in as 3 - 1 = 2. An invalid
    // date is skipped here, and the picker keeps the value it was created with.
    if (fecha.IsValid())
        m_fecha->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(fecha.Dia),
                                     static_cast<wxDateTime::Month>(fecha.Mes - 1), fecha.Anio));
    // A disabled picker still returns its value, so Date() can read it while the user can no
    // longer change it.
    m_fecha->Disable();

    SetSizerAndFit(top);
    Centre(wxBOTH);
}

int32_t dlgImprimirF::FolioNumber() const { return ReportNumber(m_folio->GetValue()); }

cFecha dlgImprimirF::Date() const { return ReportDate(m_fecha); }

void dlgImprimirF::OnTexto(wxCommandEvent&)
{
    RunGuarded([&] { PrintFolioAsText(this, FolioNumber(), m_serie->GetValue(), Date()); });
}

void dlgImprimirF::OnPdf(wxCommandEvent&) { RunGuarded([&] { PrintPdf(); }); }

void dlgImprimirF::PrintPdf()
{
    for (int i = 0; i < 3; ++i) RemoveReceiptPages();
    LogLine("Reimprimiendo folio");
    // Read once, so that the lookup, the movement list and each receipt command work with the same
    // serie.
    const wxString serie = m_serie->GetValue();
    const FolioType type = LookUpFolio(FolioNumber(), serie, Date());
    // This leaves before the form's data file is touched: a folio without receipts creates no
    // member and opens nothing.
    if (!type.HasReceipts()) return;
    FormPrinter form("recibo", Echo::Bare);
    if (wxFileExists(form.DataFile())) wxRemoveFile(form.DataFile());
    // Mode "wb" creates the file and closing it at once leaves it empty, so the filling starts
    // from a data file with no content of an earlier run.
    wxFFile(form.DataFile(), "wb").Close();
    MovementList movements(type.TransaccionID, serie);
    // Each receipt is its own member, numbered by the movement row that starts it; the joined file holds
    // exactly this run's pages, in receipt order, or the error shows and nothing opens.
    form.BeginMembers("recibo-");
    // The command depends on the folio's Tipo, and the receipt's key picks its movements. Two
    // receipts that start at rows 0 and 3 become members 0 and 3, so the member numbers may have
    // gaps.
    for (const ReceiptStart& receipt : GroupReceiptKeys(movements.Keys()))
        form.FillMember(FormatCommand(kFolioFdfReceipts.For(type.Tipo), type.TransaccionID, serie, receipt.Key),
                        receipt.Row);
    form.FinishMembers("recibot.pdf");
}
