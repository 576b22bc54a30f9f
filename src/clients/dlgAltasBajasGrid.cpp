// dlgAltasBajasGrid: the client-file report on rabrclientes, composed on the shared report frame.
#include "clients/dlgAltasBajasGrid.h"
#include "common/Command.h"
#include "common/Text.h"
#include "model/Catalogs.h"

// Builds a report window whose filters become the arguments of one server query. The constructor
// hands the shared m_report the filter controls, the grid columns, the PDF and CSV layouts, and
// two callbacks, Query and Title. Both callbacks read the controls at the moment they are called,
// so a report follows the filters as they stand then. FillGrid, OnPDF and OnCSV just pass on to
// m_report. wxDialog is the first base, so the window is constructed before PeriodReportParts
// receives it.
dlgAltasBajasGrid::dlgAltasBajasGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte de expedientes", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      PeriodReportParts(this, HelpReportLayout(10015, 261, wxSize(1180, 400)))
{
    const wxArrayString tipos = ReportCatalogEntries(CatalogoTipoCliente);
    const wxArrayString estatus = ReportCatalogEntries(CatalogoEstatusCliente);
    wxArrayString sexos;
    // Query sends the position in this list, so the order is part of the command: MASCULINO goes
    // as 0, FEMENINO as 1 and the kTodos entry as 2.
    sexos.Add("MASCULINO");
    sexos.Add("FEMENINO");
    sexos.Add(kTodos);

    m_report.AddLabel("Sucursal:", false);
    m_report.AddBranchChoice();
    m_report.AddLabel("     Fecha Inicial:", false);
    m_inicial = m_report.AddDatePicker(10013);
    m_report.AddLabel("     Fecha Final:", false);
    m_final = m_report.AddDatePicker(10014);
    m_report.AddLabel("Promotor:", false);
    m_promotor = m_report.AddChoice(10011, 200, UserChoiceEntries(true), "Promotores");
    m_report.AddLabel("     Tipo:");
    m_tipo = m_report.AddChoice(10010, 200, tipos, "Tipo");
    m_report.AddLabel("     Estatus:");
    m_estatus = m_report.AddChoice(10009, 200, estatus, "AltasBajas");
    m_report.AddLabel("Sexo:");
    m_sexo = m_report.AddChoice(10012, 200, sexos, "Sexo");

    // The last number is the field of the result row that the column shows, so the grid's order is
    // independent of the query's: Promotor stands first but reads field 6, while Clave reads field
    // 0.
    m_report.SetColumns({{"Promotor", 100, ReportCell::Text, 6},
                         {"Clave", 100, ReportCell::Text, 0},
                         {"Nombre", 250, ReportCell::Text, 1},
                         {wxString::FromUTF8("Dirección"), 300, ReportCell::Text, 2},
                         {"Fecha", 100, ReportCell::Date, 3},
                         {"Tipo", 100, ReportCell::Text, 4},
                         {"Estatus", 100, ReportCell::Text, 5},
                         {"Sexo", 100, ReportCell::Text, 7},
                         {"MotivoBaja", 100, ReportCell::Text, 12},
                         {"Curp", 100, ReportCell::Text, 8},
                         {"Fecha Nac.", 100, ReportCell::Text, 9},
                         {"Ocupacion", 100, ReportCell::Text, 10},
                         {"Edad", 100, ReportCell::Text, 11}});
    m_report.SetQuery([this] { return Query(); });
    m_report.SetTitle([this] { return Title(); });
    // The three lists run in step, nine entries each, and follow the first nine grid columns. A
    // column added here needs an entry in each list.
    m_report.SetPdf({"altasbajas.pdf",
                     ReportPage::Landscape,
                     ReportWriter::TableL,
                     {"PROMOTOR", "CLAVE", "NOMBRE", wxString::FromUTF8("DIRECCIÓN"), "FECHA", "TIPO", "ESTATUS", "SEXO",
                      "MOTIVO BAJA"},
                     {20, 20, 50, 80, 20, 15, 20, 15, 20},
                     {0, 0, 0, 0, 1, 0, 0, 0, 0}});
    // Thirteen headings, in the order of the grid columns above.
    m_report.SetCsv("altasbajas.csv", wxString::FromUTF8("PROMOTOR|CLAVE|NOMBRE|DIRECCIÓN|FECHA|TIPO|ESTATUS|SEXO|"
                                                         "MOTIVO BAJA|CURP|FECHANAC|OCUPACION|EDAD"));
    m_report.Finish();
}

// Type, status and sex go as positions in their lists (-1 while nothing is chosen), the promoter as its serie.
std::string dlgAltasBajasGrid::Query() const
{
    return FormatCommand("select * from rabrclientes(%i,'%s', '%s',%i,%i, '%s',%i);", m_report.BranchId(),
                         ReportDate(m_inicial).TextoSQL, ReportDate(m_final).TextoSQL, m_tipo->GetSelection(),
                         m_estatus->GetSelection(), ToLatin1CString(UserChoiceSerie(m_promotor)), m_sexo->GetSelection());
}

wxString dlgAltasBajasGrid::Title() const
{
    return wxString::Format("REPORTE DE EXPEDIENTES DEL %s AL %s - %s", FromLatin1(DisplayDate(ReportDate(m_inicial))),
                            FromLatin1(DisplayDate(ReportDate(m_final))), Sucursal()->GetValue());
}
