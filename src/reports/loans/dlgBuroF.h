// dlgBuroF: "Reporte para buro de credito PF", the natural-person loan accounts of a branch at a date as
// rburof gives them, with the bureau's tape "rburof_cinta.txt" and the two CSV files of the same refresh.
#pragma once
#include <string>
#include <vector>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include "common/report/ReportWindowParts.h"

class dlgBuroF : public wxDialog, public DateReportParts
{
public:
    static const int kCsvExcel = 10005, kCsv = 10006, kActualizar = 10007, kCinta = 10010, kAyuda = 10011;

    explicit dlgBuroF(wxWindow* parent);

    // The tape store: the tape of the last refresh, at most one entry (Latin-1 bytes, no line end).
    const std::vector<std::string>& Tape() const { return m_tape; }

    bool WriteTape();
    bool WriteCsvExcel();

private:
    void BuildTape();

    std::vector<std::string> m_tape;
    wxString m_tapeRefused; // why the last refresh's tape was refused
};
