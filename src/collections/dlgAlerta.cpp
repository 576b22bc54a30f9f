// dlgAlerta on ralerta, with the grid of the report windows coloured as an alert.
#include "collections/dlgAlerta.h"
#include <vector>
#include <wx/sizer.h>
#include "common/Globals.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/cFecha.h"
#include "common/report/ReportGrid.h"

namespace {

// Builds the alert window and reads its rows inside the constructor, so the caller can look at
// gAlertaAbierta as soon as the object exists. The column list below drives the grid setup, the
// colour attributes and the row filling, which keeps the three in step. gAlertaAbierta is the
// state shared with the code outside: FillGrid clears it when no row was counted, and the
// destructor clears it when the window goes.
const std::vector<ReportColumn>& Columns()
{
    static const std::vector<ReportColumn> columns = {
        {"GRUPO", 200},
        {"HORA", 60},
        {"GESTOR", 200},
        {"CAPITAL", 100, ReportCell::Amount},
        {"INTERES", 100, ReportCell::Amount},
        {"IVA", 100, ReportCell::Amount},
        {"TOTAL", 100, ReportCell::Amount}};
    return columns;
}

} // namespace

dlgAlerta::dlgAlerta(wxWindow* parent, const wxString& serie)
    : wxDialog(parent, wxID_ANY, "*** ALERTA DE COBRANZA ***", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_serie(serie)
{
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    m_grid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    m_grid->CreateGrid(1, 0);
    SetUpReportGrid(m_grid, Columns());
    // Every cell yellow on red, through one attribute per column so a long list costs nothing more.
    for (size_t c = 0; c < Columns().size(); ++c) {
        // SetColAttr takes over the reference made by new, so each column needs an attribute of
        // its own; one object passed for several columns would be released too often.
        auto* attr = new wxGridCellAttr;
        attr->SetBackgroundColour(wxColour(255, 0, 0));
        attr->SetTextColour(wxColour(255, 255, 0));
        if (Columns()[c].kind == ReportCell::Amount) attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetColAttr(static_cast<int>(c), attr);
    }
    box->Add(m_grid, wxSizerFlags(1).Expand());
    SetSizerAndFit(box);
    CentreOnParent(wxBOTH);
    // Comes last because the rows go into the columns and attributes set up above.
    FillGrid();
}

dlgAlerta::~dlgAlerta() { gAlertaAbierta = 0; }

void dlgAlerta::FillGrid()
{
    LogLine("Llena Grid");
    cFecha today;
    today.Today();
    int rows = 0;
    ReportRowStore store;
    // A failed query is an alert without rows.
    RunGuarded([&] {
        RunCommand(FormatCommand("select * from ralerta('%s','%s');", m_serie, DisplayDate(today)), Echo::Bare);
        rows = ResultRows();
        LogLine("Cantidad de Pagos Pendientes   " + std::to_string(rows));
        FillReportRows(m_grid, store, Columns(), SessionResult);
        SetSessionResult(nullptr);
    });
    m_grid->EnableEditing(false);
    m_grid->ForceRefresh();
    if (rows == 0) gAlertaAbierta = 0;
}
