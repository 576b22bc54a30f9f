// Printing helpers.
#include "common/Printing.h"
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <wx/dc.h>
#include <wx/fontenum.h>
#include <wx/paper.h>
#include <wx/printdlg.h>
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "common/Text.h"

// PageSetupData is created here and belongs to the printout, whose destructor deletes it.
QuickPrint::QuickPrint(const wxString& title, const std::string& command, float density)
    : wxPrintout(title), PageSetupData(new wxPageSetupDialogData), Density(density), Command(command)
{
}

QuickPrint::~QuickPrint()
{
    delete PageSetupData;
    // The printout outlives the print call that drew it, so the box opens once the toolkit is done printing.
    if (!Failure.empty()) ShowErrorBox(Failure);
}

// The dialog starts from the public fields and writes them back only on OK, so a cancelled dialog
// leaves the earlier settings as they were.
bool QuickPrint::PageSetup()
{
    wxPrintData print;
    print.SetPaperId(Paper == 1 ? wxPAPER_LETTER : static_cast<wxPaperSize>(Paper));
    print.SetOrientation(Orientation == 2 ? wxLANDSCAPE : wxPORTRAIT);
    print.SetNoCopies(1);
    print.SetPrintMode(wxPRINT_MODE_PRINTER);
    wxPageSetupDialogData data(print);
    data.SetMarginTopLeft(wxPoint(MarginLeft, MarginTop));
    data.SetMarginBottomRight(wxPoint(MarginRight, MarginBottom));
    wxPageSetupDialog dialog(nullptr, &data);
    if (dialog.ShowModal() != wxID_OK) {
        LogLine("user canceled at first dialog");
        return false;
    }
    ReadPageSetup(dialog.GetPageSetupDialogData());
    return true;
}

// Keeps the settings twice: whole, for GetPrintData and the page fitting in OnPrintPage, and as
// plain fields, from which OnBeginPrinting works out the logical size. Both must change together.
void QuickPrint::ReadPageSetup(const wxPageSetupDialogData& data)
{
    *PageSetupData = data;
    const wxPrintData& print = data.GetPrintData();
    Paper = print.GetPaperId() == wxPAPER_LETTER ? 1 : static_cast<int>(print.GetPaperId());
    Orientation = print.GetOrientation() == wxLANDSCAPE ? 2 : 1;
    MarginLeft = data.GetMarginTopLeft().x;
    MarginTop = data.GetMarginTopLeft().y;
    MarginRight = data.GetMarginBottomRight().x;
    MarginBottom = data.GetMarginBottomRight().y;
}

wxPrintData QuickPrint::GetPrintData() const { return PageSetupData->GetPrintData(); }

bool QuickPrint::OnBeginDocument(int startPage, int endPage)
{
    LogLine(ToLatin1CString(wxString::Format("beginning to print document, from page %d to %d", startPage, endPage)));
    // The base method starts the document on the DC, so it has to be called; a false result stops
    // the printing.
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void QuickPrint::OnBeginPrinting()
{
    // The paper's sides in mm (the paper database keeps tenths).
    wxSize paper = wxThePrintPaperDatabase->GetSize(Paper == 1 ? wxPAPER_LETTER : static_cast<wxPaperSize>(Paper));
    // A paper the database does not know is taken as letter, 215.9 x 279.4 mm.
    if (paper.x <= 0 || paper.y <= 0) paper = wxSize(2159, 2794);
    // Sorting the sides makes the result independent of the order in which the database lists
    // them; Orientation alone decides which one is the width.
    float shortSide = static_cast<float>(std::min(paper.x, paper.y)) / 10.0f;
    float longSide = static_cast<float>(std::max(paper.x, paper.y)) / 10.0f;
    if (Orientation != 2) {
        // Density fixes the width, and the height follows in the proportion of the printable area.
        // Letter with the default margins and a density of 40 gives 40 * 195.9 / 10 = 783.6, cut
        // to 783, and a height of 264.4 / 195.9 * 783, cut to 1056.
        float width = Density * (shortSide - MarginLeft - MarginRight) / 10.0f;
        LogicalWidth = static_cast<int>(width);
        float height = (longSide - MarginTop - MarginBottom) / (shortSide - MarginLeft - MarginRight) * LogicalWidth;
        LogicalHeight = static_cast<int>(height);
    } else {
        // On its side the paper's short side is the height, so density fixes the height and the
        // width follows from the long side. Letter with the default margins and a density of 40
        // gives 803 high and 1036 wide.
        float height = Density * (shortSide - MarginTop - MarginBottom) / 10.0f;
        LogicalHeight = static_cast<int>(height);
        float width = (longSide - MarginLeft - MarginRight) / (shortSide - MarginTop - MarginBottom) * LogicalHeight;
        LogicalWidth = static_cast<int>(width);
    }
}

bool QuickPrint::HasPage(int page) { return page >= 1 && page <= Pages; }

void QuickPrint::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    *minPage = 1;
    *maxPage = Pages;
    *selPageFrom = 1;
    *selPageTo = Pages;
}

namespace {
wxFont ChequeFont()
{
    // The cheque face first; a monospaced face where it is not installed.
    for (const char* face : {"Courier 10 Pitch", "DejaVu Sans Mono"})
        if (wxFontEnumerator::IsValidFacename(face))
            return wxFont(7, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, face);
    // With neither face installed the toolkit picks a fixed-width font, so columns padded with
    // blanks still line up.
    return wxFont(7, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}
} // namespace

bool QuickPrint::OnPrintPage(int page)
{
    LogLine(ToLatin1CString(wxString::Format("printing page %d", page)));
    wxDC* dc = GetDC();
    if (!dc || !dc->IsOk()) {
        LogLine("DC is not Ok, interrupting printing");
        // Returning false from this callback makes the toolkit cancel the job.
        return false;
    }
    // This sets the scale, so it must come before the margins rectangle is asked for in logical
    // units. The offset then centres the logical page in whatever space is left over.
    FitThisSizeToPageMargins(wxSize(LogicalWidth, LogicalHeight), *PageSetupData);
    wxRect area = GetLogicalPageMarginsRect(*PageSetupData);
    OffsetLogicalOrigin((area.width - LogicalWidth) / 2, (area.height - LogicalHeight) / 2);
    LogLine(ToLatin1CString(wxString::Format("printable area : (0, 0) to (%d, %d)", LogicalWidth, LogicalHeight)));
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    dc->SetFont(ChequeFont());
    dc->SetBackgroundMode(wxTRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    dc->SetTextBackground(*wxWHITE);
    // Nothing may be raised through the toolkit's print callback: a refusal (the movement was cancelled or changed
    // since the dialogs opened) cancels the job and waits to be shown until the print call is over.
    try {
        RunCommand(Command, Echo::Bare);
        // Without an argument the readers look at SessionResult, so the count and the cells come
        // from the session's current result.
        int rows = ResultRows();
        wxCoord y = 0;
        for (int i = 0; i < rows; ++i) {
            // y moves down before the text is drawn, so the first row starts one line below the
            // top: with characters 12 units high, rows start at 15, 30 and 45.
            y += dc->GetCharHeight() + 3;
            dc->DrawText(ResultString(i, 0), 0, y);
        }
    } catch (const ZelvoError& e) {
        Failure = e.Text();
    } catch (...) {
        Failure = Latin1("No se pudo imprimir la página");
    }
    if (Failure.empty()) return true;
    // Reached only after a failure. The text waits in Failure until the destructor shows it, and
    // false cancels the job.
    RollbackTransaction();
    return false;
}

namespace {
// The CUPS default destination, when the dialog gave no name.
wxString DefaultQueue()
{
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests(&dests);
    // With no name given, CUPS returns the default destination. It points into the list, so its
    // name is copied before the list is freed; with no default the name stays empty, which
    // PrintRawText refuses.
    cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
    wxString name = dest ? wxString::FromUTF8(dest->name) : wxString();
    cupsFreeDests(count, dests);
    return name;
}

bool QueueExists(const wxString& name)
{
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests(&dests);
    // Only whether the entry was found is kept, since the entry itself goes away with the list.
    bool found = cupsGetDest(name.utf8_str(), nullptr, count, dests) != nullptr;
    cupsFreeDests(count, dests);
    return found;
}
} // namespace

// An empty name can mean a cancelled dialog, unusable print data or no default queue; the caller
// cannot tell them apart.
wxString ChoosePrinter(wxWindow* parent)
{
    wxPrintData defaults;
    wxPrintDialogData data(defaults);
    wxPrintDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK) return wxString();
    const wxPrintData& chosen = dialog.GetPrintDialogData().GetPrintData();
    if (!chosen.IsOk()) return wxString();
    LogLine("Impresora Seleccionada");
    wxString name = chosen.GetPrinterName();
    if (name.empty()) LogLine("El nombre de la impresora esta vacio");
    if (defaults.GetPrinterName().empty()) LogLine("El nombre de la impresora esta vacio");
    LogLine(ToLatin1CString(name));
    LogLine(ToLatin1CString(defaults.GetPrinterName()));
    // The default queue is looked up after the log lines, so the log shows the name as the dialog
    // gave it.
    if (name.empty()) name = DefaultQueue();
    return name;
}

// Nothing is returned or raised here for a printer that cannot be opened or a job that is refused:
// the log is the only trace.
void PrintRawText(const wxString& text, const wxString& printer)
{
    // Opening the printer: a queue that exists (any name when printing goes to the test sink).
    bool opened = !printer.empty() && (PrintingDisabled() || QueueExists(printer));
    if (!opened) {
        LogLine("no se pudo abrir impresora");
        return;
    }
    LogLine("ok");
    std::string bytes = ToLatin1CString(text);
    // The string's own size now counts the NUL, so it travels as part of the job: "Hola" is sent
    // as five bytes.
    bytes.push_back('\0');
    if (!SendRawPrintJob(std::string(printer.utf8_str()), "Recibo", bytes)) {
        LogLine("error ");
        return;
    }
    LogLine("StartDocPrinter  OK");
    LogLine("ok StartPagePrinter ");
    LogLine("se mando a la impresora correctamente");
}

char* DupTrimRight(const char* text)
{
    // A null text is copied as an empty one, so null comes back only when memory runs out.
    if (!text) text = "";
    size_t length = std::strlen(text);
    // The blanks are spelled out so that the locale has no say: a Latin-1 non-breaking space is
    // kept. "ab \n" becomes "ab", and a text of three spaces becomes a single space.
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (length > 1 && blank(static_cast<unsigned char>(text[length - 1]))) --length;
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}
