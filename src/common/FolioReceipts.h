// The receipts of a registered cash folio, shared by the folio print, reprint and cancellation windows: the
// folio look-up, the grouping of the movement list into receipts, the raw-text route and the removal of the
// receipt pages an earlier PDF run left.
#pragma once
#include <cstdint>
#include <vector>
#include <wx/string.h>
#include <wx/window.h>
#include "common/cFecha.h"

class wxDatePickerCtrl;
class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;

// The look-up's answer: type 1 disbursement, 2 ordinary receipt, 3 loan payment; anything else means there
// is nothing to print.
struct FolioType
{
    int32_t Tipo = 0;
    int32_t TransaccionID = -1;

    bool HasReceipts() const { return Tipo >= 1 && Tipo <= 3; }
};

// "select * from ftipodefolio(%i,'%s', '%s');" echoed bare. No row reads as no folio (type 0, transaction
// -1); a failed command raises.
FolioType LookUpFolio(int32_t folio, const wxString& serie, const cFecha& fecha);

// One receipt of a movement list: its key and the number of the movement row that starts it (the PDF
// route numbers its pages by it, so gaps are normal).
struct ReceiptStart
{
    int32_t Key;
    int Row;
};

// Consecutive rows with the same key make one receipt; every change of key starts the next. The previous
// key starts at 0, so a first key of 0 starts no receipt.
std::vector<ReceiptStart> GroupReceiptKeys(const std::vector<int32_t>& keys);

// The receipt commands of each folio type (transaction id, serie, key); the formats differ between windows
// by a blank or two, as each window has always sent them.
struct ReceiptCommands
{
    const char* Disbursement; // type 1
    const char* Ordinary;     // type 2
    const char* LoanPayment;  // type 3

    const char* For(int32_t tipo) const;
};
extern const ReceiptCommands kFolioTextReceipts; // rfichadisperciont, rfoliot, rfichaprestamot
extern const ReceiptCommands kFolioFdfReceipts;  // rfichadispercion, rfolio, rfichaprestamo

// The folio's movement list: "select * from smovimiento(%li, '%s' );" echoed bare, kept in SecondResult
// until the returned holder goes; column 4 of each row is its receipt key.
class MovementList
{
public:
    MovementList(int32_t transaccionID, const wxString& serie);
    ~MovementList();
    MovementList(const MovementList&) = delete;
    MovementList& operator=(const MovementList&) = delete;

    const std::vector<int32_t>& Keys() const { return m_keys; }

private:
    std::vector<int32_t> m_keys;
};

// The text route: echo "Reimprimiendo folio", look the folio up and, for a folio with receipts, read each
// receipt's text and send it as one raw job "Recibo" to the printer chosen for it in the print dialog
// (cancelled: that receipt is skipped). A failed command raises.
void PrintFolioAsText(wxWindow* parent, int32_t folio, const wxString& serie, const cFecha& fecha,
                      const ReceiptCommands& commands = kFolioTextReceipts);

// Deletes every plain file "recibo-*.pdf" of the working directory, echoing each full path; stops at the
// first file that cannot be deleted.
void RemoveReceiptPages();

// The folio key form of the folio windows: a group box added to top holding, in two columns, "Fecha:" (a date
// picker on today), "Folio:" (at most 10 characters) and "Serie:" (the teller's serie, at most 5). Shown
// only: the two texts read-only, grey with blue text. A window adds its own rows after them.
struct FolioKeyForm
{
    wxDatePickerCtrl* Fecha = nullptr;
    wxTextCtrl* Folio = nullptr;
    wxTextCtrl* Serie = nullptr;
    wxWindow* Area = nullptr;
    wxFlexGridSizer* Fields = nullptr;

    void AddRow(const char* caption, wxWindow* control);
};
FolioKeyForm AddFolioKeyForm(wxWindow* dialog, wxSizer* top, const wxString& folio, bool shownOnly);
// The toolbar of the folio print windows, added to top: " Texto" (textoId) and " PDF" (pdfId).
void AddFolioPrintTools(wxWindow* dialog, wxSizer* top, int textoId, int pdfId);
