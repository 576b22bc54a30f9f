// The titled markup document and the markup routes.
#include "common/pdf/pdfxml.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Seams.h"
#include "common/Text.h"

// Fetches markup with a database command, draws it on an A4 page, saves the file and opens it. The
// titled route fills in the header and footer texts while loading, so loading must come before the
// page is added. Each step hands its outcome to the next: a failed drawing stops the saving, and a
// failed save stops the opening. The shared session result is dropped once its texts have been
// taken.
pdfxml::pdfxml() : PdfDocument(PdfOrientation::Portrait, PdfPaper::A4) {}

void pdfxml::Header()
{
    SetFont("Arial", "", 8);
    Cell(80, 0);
    Cell(30, 10, Titulo, PDF_BORDER_NONE, PDF_LN_RIGHT, PDF_ALIGN_CENTER);
    Ln(11);
    SetLineHeight(3);
}

void pdfxml::Footer()
{
    // Negative, so measured up from the bottom edge of the page.
    SetY(-15);
    SetFont("Arial", "", 8);
    Cell(0, 10, PieDePagina, PDF_BORDER_NONE, PDF_LN_RIGHT, PDF_ALIGN_LEFT);
    if (NumeraPaginas) {
        // On the same line, ending at the right margin.
        SetX(GetLeftMargin());
        Cell(0, 10, wxString::Format(wxString::FromUTF8("Página %d/{nb}"), PageNo()), PDF_BORDER_NONE, PDF_LN_RIGHT,
             PDF_ALIGN_RIGHT);
    }
    SetLineHeight(3);
}

const char* const kFormError = "Error al generar formato, Verifique !!!";

void ShowFormError() { ShowErrorBox(wxString(kFormError)); }

wxString LoadTitledMarkup(pdfxml& doc, const std::string& command, Echo echo)
{
    RunCommand(command, echo);
    wxString markup;
    // Without a row the title, footer and page numbering stay as they were and the markup is
    // empty.
    if (ResultRows() > 0) {
        doc.SetHeaderTitle(ResultString(0, 0));
        doc.SetFooterText(ResultString(0, 1));
        doc.NumeraPaginas = true;
        doc.AliasNbPages("{nb}");
        markup = ResultString(0, 3);
    }
    SetSessionResult(nullptr);
    return markup;
}

wxString LoadPlainMarkup(const std::string& command, Echo echo)
{
    RunCommand(command, echo);
    wxString markup = ResultRows() > 0 ? ResultString(0, 0) : wxString();
    SetSessionResult(nullptr);
    return markup;
}

bool DrawMarkupPage(PdfDocument& doc, const wxString& markup, double fontSize)
{
    doc.AddPage();
    doc.SetFont("Arial", "", fontSize);
    doc.SetRightMargin(10);
    bool drawn = doc.WriteXml(markup);
    // The parser's reason goes only to the log; the user sees the general message from
    // SaveAndOpenDocument.
    if (!drawn) LogLine("Error en el marcado, " + doc.MarkupError());
    doc.Ln();
    return drawn;
}

bool SaveAndOpenDocument(PdfDocument& doc, const wxString& file, bool drawn)
{
    if (!drawn) {
        ShowFormError();
        return false;
    }
    if (!doc.SaveAsFile(file)) {
        ShowErrorBox(wxString::FromUTF8("No se pudo escribir el archivo ") + file);
        return false;
    }
    OpenDocument(file);
    return true;
}

namespace {
// Turns a ZelvoError raised anywhere in the route into a message and false. Other exceptions pass
// through.
bool Guarded(const std::function<bool()>& route)
{
    try {
        return route();
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
        return false;
    }
}
} // namespace

bool PrintPlainMarkup(const std::string& command, const wxString& file, Echo echo, double fontSize)
{
    return Guarded([&] {
        PdfDocument doc(PdfOrientation::Portrait, PdfPaper::A4);
        // Loaded before anything is drawn, so a failed command leaves no file behind.
        wxString markup = LoadPlainMarkup(command, echo);
        bool drawn = DrawMarkupPage(doc, markup, fontSize);
        return SaveAndOpenDocument(doc, file, drawn);
    });
}

bool PrintTitledMarkup(const std::string& command, const wxString& file, Echo echo)
{
    return Guarded([&] {
        pdfxml doc;
        wxString markup = LoadTitledMarkup(doc, command, echo);
        bool drawn = DrawMarkupPage(doc, markup);
        return SaveAndOpenDocument(doc, file, drawn);
    });
}
