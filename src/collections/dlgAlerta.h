// dlgAlerta: the collection alert ("*** ALERTA DE COBRANZA ***"): the groups whose payments fall due today for
// the collector, in yellow on red. The main frame's timer opens it; it only reads.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>

class dlgAlerta : public wxDialog
{
public:
    // Fills the grid at once from ralerta for the serie and today's date.
    dlgAlerta(wxWindow* parent, const wxString& serie);
    // Re-arms the main frame's alert test.
    ~dlgAlerta() override;

    // Reads the pending payments again into the grid. With none, gAlertaAbierta goes back to 0, so the
    // frame does not show the window.
    void FillGrid();

    wxGrid* Grid() const { return m_grid; }

private:
    wxString m_serie;
    wxGrid* m_grid = nullptr;
};
