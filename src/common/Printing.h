// Printing helpers: rows of a command printed as lines of text (cheques), the printer choice and the raw
// receipt job, and a trimmed copy of a C string.
#pragma once
#include <string>
#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/string.h>

// Prints column 0 of every row of a command, one line each, on one page through the toolkit's printing.
class QuickPrint : public wxPrintout
{
public:
    // density: logical units per centimetre across the printable area.
    QuickPrint(const wxString& title, const std::string& command, float density);
    ~QuickPrint() override;

    // The page set-up dialog; false (and "user canceled at first dialog") when cancelled.
    bool PageSetup();
    wxPrintData GetPrintData() const;

    bool OnBeginDocument(int startPage, int endPage) override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override {}
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    wxPageSetupDialogData* PageSetupData = nullptr;
    int Paper = 1;       // letter
    int Orientation = 1; // 1 portrait, 2 landscape
    int Pages = 1;
    int MarginLeft = 10, MarginRight = 10, MarginTop = 10, MarginBottom = 5; // millimetres
    float Density;
    int LogicalWidth = 0, LogicalHeight = 0;
    std::string Command;
    // The message of a command that failed while a page was drawn (the job was then cancelled); shown when the
    // printout is destroyed, after the print call.
    std::string Failure;

private:
    void ReadPageSetup(const wxPageSetupDialogData& data);
};

// The print dialog: the chosen printer's name, or "" when cancelled.
wxString ChoosePrinter(wxWindow* parent);

// Sends the text in Latin-1 with its closing NUL as one raw job named "Recibo" to the printer; every step is
// written to the query echo.
void PrintRawText(const wxString& text, const wxString& printer);

// A copy (malloc'd, freed by the caller) without the trailing white space; the first character always stays.
char* DupTrimRight(const char* text);
