// dlgBuroM: "Reporte para buro de credito PM", the loans of companies of a branch at a date as rburom gives
// them, with the bureau's company tape "cintaPM.txt" and the '|'-separated "rmorales.csv" of the same refresh.
#pragma once
#include <string>
#include <vector>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include "common/report/ReportWindowParts.h"

class dlgBuroM : public wxDialog, public DateReportParts
{
public:
    static const int kCsv = 10006, kActualizar = 10007, kCinta = 10010, kAyuda = 10011;

    explicit dlgBuroM(wxWindow* parent);

    // The tape store: the tape of the last refresh, at most one entry (Latin-1 bytes, no line end).
    const std::vector<std::string>& Tape() const { return m_tape; }

    bool WriteTape();

private:
    std::vector<std::string> m_tape;
};
