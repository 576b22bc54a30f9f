// The investment contract print on FormPrinter and the plain markup route.
#include "savings/PrintContratoInversion.h"
#include <wx/filefn.h>
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/pdf/FormPrinter.h"
#include "common/pdf/pdfxml.h"

namespace {
// Prints one investment contract into a fixed output name, after the data file and the output of
// an earlier print have been removed. When the caller asks for a route, the server's answer
// decides between drawing the document from markup and filling the form; otherwise the form is
// filled at once.
const char* const kOutput = "contratoinversionf.pdf";
} // namespace

void PrintContratoInversion(long contratoId, bool chooseRoute)
{
    LogLine("Contrato");
    FormPrinter printer("contratoinversion", Echo::Bare);
    // An earlier print is never opened again.
    for (const wxString& old : {printer.DataFile(), wxString(kOutput)})
        if (wxFileExists(old)) wxRemoveFile(old);
    if (chooseRoute) {
        // The old files are already gone here, so a refused print leaves no earlier contract lying
        // in the output.
        if (contratoId < 1) {
            ShowErrorBox(wxString("Seleccione el registro"));
            return;
        }
        const FormRoute route = printer.ChooseRoute("SELECT * FROM fcontratoinversiontipoformato();");
        if (route == FormRoute::Failed) return;
        if (route == FormRoute::Markup) {
            PrintPlainMarkup(FormatCommand("SELECT * FROM fcontratoinversionxml(%li);", contratoId), kOutput, Echo::Bare);
            return;
        }
    }
    printer.PrintForm(FormatCommand("SELECT * FROM fcontratoinversion(%li);", contratoId), kOutput);
}
