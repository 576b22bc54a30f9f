// The receipts of a registered cash folio.
#include "common/FolioReceipts.h"
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/Globals.h"
#include "common/Printing.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "common/report/ReportFilters.h"

// Turns a folio into printed receipts: the look-up yields a type and a transaction id, the
// movement list of that transaction yields keys, and the command picked by type fetches the text
// for each run of equal keys. Commands leave their answer in the shared session result, so values
// are copied out before the next command runs, and the movement list moves its answer to the
// second slot. The rest builds the form and toolbar of the folio windows and removes old receipt
// pages.
FolioType LookUpFolio(int32_t folio, const wxString& serie, const cFecha& fecha)
{
    RunCommand(FormatCommand("select * from ftipodefolio(%i,'%s', '%s');", folio, serie, fecha.TextoSQL), Echo::Bare);
    FolioType answer;
    if (ResultRows() > 0) {
        answer.Tipo = ResultInt(0, 0);
        answer.TransaccionID = ResultInt(0, 1);
    }
    SetSessionResult(nullptr);
    return answer;
}

std::vector<ReceiptStart> GroupReceiptKeys(const std::vector<int32_t>& keys)
{
    std::vector<ReceiptStart> receipts;
    int32_t previous = 0;
    for (size_t row = 0; row < keys.size(); ++row) {
        // Only neighbours are compared: keys 7, 7, 9, 7 give {7, 0}, {9, 2} and {7, 3}, so a key
        // that comes back later starts another receipt.
        if (keys[row] != previous) receipts.push_back({keys[row], static_cast<int>(row)});
        previous = keys[row];
    }
    return receipts;
}

// Null for a type outside 1 to 3. The result is used directly as a format, so callers must check
// HasReceipts first.
const char* ReceiptCommands::For(int32_t tipo) const
{
    switch (tipo) {
    case 1: return Disbursement;
    case 2: return Ordinary;
    case 3: return LoanPayment;
    default: return nullptr;
    }
}

const ReceiptCommands kFolioTextReceipts = {"select * from rfichadisperciont(%li, '%s', %li);",
                                            "select * from rfoliot(%li,'%s', %li);",
                                            "select * from rfichaprestamot(%li, '%s', %li);"};
const ReceiptCommands kFolioFdfReceipts = {"select * from rfichadispercion(%li,'%s', %li);",
                                           "select * from rfolio(%li,'%s', %li);",
                                           "select * from rfichaprestamo(%li,'%s', %li);"};

MovementList::MovementList(int32_t transaccionID, const wxString& serie)
{
    RunCommand(FormatCommand("select * from smovimiento(%li, '%s' );", transaccionID, serie), Echo::Bare);
    // Every receipt command replaces the session result: the list lives in the second slot meanwhile.
    if (SecondResult) PQclear(SecondResult);
    // Ownership moves to the second slot; emptying SessionResult leaves a single pointer through
    // which the answer is freed.
    SecondResult = SessionResult;
    SessionResult = nullptr;
    const int rows = ResultRows(SecondResult);
    for (int row = 0; row < rows; ++row) m_keys.push_back(ResultInt(row, 4, SecondResult));
}

// Frees whatever the shared slot holds by then, so two lists must not live at the same time: the
// second constructor already clears the first one's result.
MovementList::~MovementList()
{
    if (SecondResult) PQclear(SecondResult);
    SecondResult = nullptr;
}

void PrintFolioAsText(wxWindow* parent, int32_t folio, const wxString& serie, const cFecha& fecha,
                      const ReceiptCommands& commands)
{
    LogLine("Reimprimiendo folio");
    const FolioType type = LookUpFolio(folio, serie, fecha);
    // Past this point the type is 1 to 3, which guarantees that For returns a format.
    if (!type.HasReceipts()) return;
    MovementList movements(type.TransaccionID, serie);
    for (const ReceiptStart& receipt : GroupReceiptKeys(movements.Keys())) {
        RunCommand(FormatCommand(commands.For(type.Tipo), type.TransaccionID, serie, receipt.Key), Echo::Bare);
        // The text is read before the print dialog, which may send commands of its own.
        const wxString text = ResultRows() > 0 ? ResultString(0, 0) : wxString();
        SetSessionResult(nullptr);
        // Asked inside the loop, so a folio with three receipts opens the printer choice three
        // times.
        const wxString printer = ChoosePrinter(parent);
        PrintRawText(text, printer);
    }
}

void RemoveReceiptPages()
{
    wxArrayString files;
    // With wxDIR_FILES alone the search neither enters subfolders nor reports hidden files.
    wxDir::GetAllFiles(wxGetCwd(), &files, "recibo-*.pdf", wxDIR_FILES);
    // The directory gives no fixed order; sorting settles which files are already gone when a
    // failure ends the loop. The order is textual, so "recibo-10.pdf" comes before "recibo-2.pdf".
    files.Sort();
    for (const wxString& file : files) {
        const wxString path = wxFileName(file).GetFullPath();
        if (!wxRemoveFile(path)) return;
        LogLine(ToLatin1CString(path));
    }
}

// Each call adds two cells, caption then control, which fill one row of the two-column grid. The
// control must be created as a child of Area, like the caption.
void FolioKeyForm::AddRow(const char* caption, wxWindow* control)
{
    Fields->Add(new wxStaticText(Area, wxID_ANY, caption), wxSizerFlags().Right().CentreVertical().Border(wxALL, 2));
    Fields->Add(control, wxSizerFlags().Left().CentreVertical().Border(wxALL, 2));
}

void AddFolioPrintTools(wxWindow* dialog, wxSizer* top, int textoId, int pdfId)
{
    wxToolBar* toolbar = MakeReportToolBar(dialog);
    AddReportTool(toolbar, textoId, " Texto", " Imprimir en texto", "imprimir");
    AddReportTool(toolbar, pdfId, " PDF", " Imprimir en pdf", "pdf");
    // Realize has to follow the added tools, or the toolbar does not lay them out.
    toolbar->Realize();
    top->Add(toolbar, wxSizerFlags().Expand());
}

FolioKeyForm AddFolioKeyForm(wxWindow* dialog, wxSizer* top, const wxString& folio, bool shownOnly)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, wxEmptyString);
    FolioKeyForm form;
    // Set before the text helper runs, because the helper captures the form by reference and
    // creates its fields inside Area.
    form.Area = box->GetStaticBox();
    form.Fields = new wxFlexGridSizer(2, 0, 0);
    auto text = [&](const wxString& value, unsigned long length, int units) {
        auto* field =
            new wxTextCtrl(form.Area, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, shownOnly ? wxTE_READONLY : 0);
        field->SetMaxLength(length);
        if (shownOnly) {
            field->SetBackgroundColour(wxColour(237, 236, 235));
            field->SetForegroundColour(wxColour(0, 0, 255));
        }
        SetWidthInUnits(field, units);
        return field;
    };
    form.Fecha = MakeReportDatePicker(form.Area, wxID_ANY);
    form.AddRow("Fecha:", form.Fecha);
    // The width is one unit more than the longest text: 11 for 10 characters here, 6 for 5 in the
    // serie.
    form.Folio = text(folio, 10, 11);
    form.AddRow("Folio:", form.Folio);
    form.Serie = text(gSerie, 5, 6);
    form.AddRow("Serie:", form.Serie);
    box->Add(form.Fields);
    top->Add(box, wxSizerFlags().Expand().Border(wxALL, 5));
    return form;
}
