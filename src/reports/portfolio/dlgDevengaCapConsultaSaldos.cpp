// dlgDevengaCapConsultaSaldos on sdevengacapconsultasaldos, the savings rule of the accrual list.
#include "reports/portfolio/dlgDevengaCapConsultaSaldos.h"
#include "common/Command.h"

dlgDevengaCapConsultaSaldos::dlgDevengaCapConsultaSaldos(wxWindow* parent, long contratoID)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Devengamiento de captación"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      m_frame(this), m_contratoID(contratoID)
{
    EnquiryLayout layout;
    layout.gridSize = wxSize(480, 300);
    EnquiryColumn promedio{"Saldo Promedio", 150, ReportCell::Amount};
    promedio.redBelowZero = true;
    EnquiryColumn interes{"Interes Devengado", 150, ReportCell::Amount};
    interes.redBelowZero = true;
    m_frame.Build(layout, {{"Fecha", 150, ReportCell::Date}, promedio, interes});
    FillGrid();
    m_frame.Finish();
}

void dlgDevengaCapConsultaSaldos::FillGrid()
{
    m_frame.Fill(FormatCommand("select * from sdevengacapconsultasaldos(%li);", m_contratoID));
    // The amounts align by their column, right and top; their cells carry no alignment of their own.
    wxGrid* grid = m_frame.Grid();
    auto* attr = new wxGridCellAttr;
    attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_TOP);
    attr->IncRef();
    grid->SetColAttr(1, attr);
    grid->SetColAttr(2, attr);
}
