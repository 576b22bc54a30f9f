// Documents drawn from database markup: the titled page class pdfxml and the routes that fetch, draw, save
// and open a markup document.
#pragma once
#include <string>
#include <wx/string.h>
#include "common/Session.h"
#include "common/pdf/PdfDocument.h"

// A4 portrait with the library's default margins and page breaking; the header shows the title centred, the
// footer the footer line and, when NumeraPaginas is set, "Página n/{nb}".
class pdfxml : public PdfDocument
{
public:
    pdfxml();
    void SetHeaderTitle(const wxString& text) { Titulo = text; }
    void SetFooterText(const wxString& text) { PieDePagina = text; }
    void Header() override;
    void Footer() override;

    wxString Titulo;
    wxString PieDePagina;
    bool NumeraPaginas = false;
};

// Runs a titled markup function (title, footer, -, markup in columns 0 to 3). With a row: title, footer, page
// numbers and the "{nb}" alias are set on the document and the markup is returned; without one, "". A failed
// command raises.
wxString LoadTitledMarkup(pdfxml& doc, const std::string& command, Echo echo = Echo::Query);
// Runs a plain markup function: the markup is row 0, column 0 ("" without a row). A failed command raises.
wxString LoadPlainMarkup(const std::string& command, Echo echo = Echo::Query);
// Adds a page, Arial of the given size (8 unless said), right margin 10 mm, draws the markup and a line break.
// False (reason logged) when the markup does not parse.
bool DrawMarkupPage(PdfDocument& doc, const wxString& markup, double fontSize = 8);
// Saves the document and opens it. When drawing failed, or the file cannot be written, shows the error and
// neither saves nor opens.
bool SaveAndOpenDocument(PdfDocument& doc, const wxString& file, bool drawn = true);

// The whole routes, each into a fixed file of the working directory: a plain A4 page without header or
// footer (the markup from column 0), or a pdfxml document. Any failure is shown; true when opened.
bool PrintPlainMarkup(const std::string& command, const wxString& file, Echo echo = Echo::Query,
                      double fontSize = 8);
bool PrintTitledMarkup(const std::string& command, const wxString& file, Echo echo = Echo::Query);

// The one message of a printed form that could not be produced.
extern const char* const kFormError;
void ShowFormError();
