// dlgCirculoF on rburocredito, composed on the shared report frame.
#include "reports/loans/dlgCirculoF.h"
#include "common/Command.h"
#include "reports/loans/LoanReportLayout.h"

namespace {

// Queries one branch and day and puts the rows, column for column, in the grid and in a CSV file.
// One table of name pairs drives both sides: the first name captions the grid, the second goes to
// the file. Its order must be the server's column order, because the query selects every column.
// The constructor only registers the controls, the columns, the query and the file with m_report;
// the query text is made at each refresh.
ReportFrameLayout FrameLayout()
{
    // 10010 is the help command's id and must differ from the 10009 given to AddBranchDate below.
    ReportFrameLayout layout = BureauLayout(10010);
    layout.editableGrid = true; // what is typed shows in the grid only, never in the file
    return layout;
}

// Grid caption and the receiver's name in the file, column by column.
const std::vector<std::pair<const char*, const char*>> kColumns = {
    {"CveOtorgante", "claveotorgante"},
    {"NombreOtorgante", "nombreotorganteenc"},
    {"IdMedio", "identificadordemedio"},
    {"FechaExtracción", "fechaextraccion"},
    {"NotaOtorgante", "notaotorgante"},
    {"Version", "version"},
    {"ApPaterno", "apellidopaterno"},
    {"ApMaterno", "apellidomaterno"},
    {"ApAdicional", "apellidoadicional"},
    {"Nombres", "nombres"},
    {"FechaNac", "fechanacimiento"},
    {"RFC", "rfc"},
    {"CURP", "curp"},
    {"Nacionalidad", "nacionalidad"},
    {"Residencia", "residencia"},
    {"NoLicencia", "numerolicenciaconducir"},
    {"EdoCivil", "estadocivil"},
    {"Sexo", "sexo"},
    {"CveIFE", "claveelectorife"},
    {"NoDependientes", "numerodependientes"},
    {"FechaDef", "fechadefuncion"},
    {"IdDef", "indicadordefuncion"},
    {"TipoPersona", "tipopersona"},
    {"Domicilio", "direcciondo"},
    {"Colonia", "coloniapoblaciondo"},
    {"Delegación", "delegacionmunicipiodo"},
    {"Ciudad", "ciudaddo"},
    {"Estado", "estadodo"},
    {"CP", "cpdo"},
    {"FechaResid", "fecharesidencia"},
    {"NoTeléfono", "numerotelefonodo"},
    {"TipoDomicilio", "tipodomicilio"},
    {"TipoAsentamiento", "tipoasentamiento"},
    {"Empresa", "nombreempresa"},
    {"Dirección", "direccionem"},
    {"Colonia", "coloniapoblacionem"},
    {"Delegación", "delegacionmunicipioem"},
    {"Ciudad", "ciudadem"},
    {"Estado", "estadoem"},
    {"CP", "cpem"},
    {"NoTeléfono", "numerotelefonoem"},
    {"Extensón", "extension"},
    {"Fax", "fax"},
    {"Puesto", "puesto"},
    {"FechaContratación", "fechacontratacion"},
    {"CveMoneda", "clavemoneda"},
    {"SalarioMensual", "salariomensual"},
    {"FechaUltDEmpleo", "fechaultimodiaempleo"},
    {"FechaVerifEmpleo", "fechaverificacionempleo"},
    {"CveActualOt", "claveactualotorgante"},
    {"NombreOtdCta", "nombreotorgantedcta"},
    {"CtaActual", "cuentaactual"},
    {"TipoResp", "tiporesponsabilidad"},
    {"TipoCta", "tipocuenta"},
    {"TipoContrato", "tipocontrato"},
    {"CveUMonetaria", "claveunidadmonetaria"},
    {"ValorActivoVal", "valoractivovaluacion"},
    {"NoPagos", "numeropagos"},
    {"FrecPagos", "frecuenciapagos"},
    {"MontoPagar", "montopagar"},
    {"FechaApCta", "fechaaperturacuenta"},
    {"FechaUltPago", "fechaultimopago"},
    {"FechaUltCompra", "fechaultimacompra"},
    {"FechaCierreCta", "fechacierrecuenta"},
    {"FechaCorte", "fechacorte"},
    {"Garantía", "garantia"},
    {"CréditoMax", "creditomaximo"},
    {"SdoActual", "saldoactual"},
    {"LímiteCred", "limitecredito"},
    {"SdoVencido", "saldovencido"},
    {"NoPagosVenc", "numeropagosvencidos"},
    {"PagoActual", "pagoactual"},
    {"HistoricoPagos", "historicopagos"},
    {"CvePrevención", "claveprevencion"},
    {"TPagosReportados", " totalpagosreportados"},
    {"CveAntOtorgante", "claveanteriorotorgante"},
    {"NombreAntOtorgante", "nombreanteriorotorgante"},
    {"NoCtaAnt", "numerocuentaanterior"},
    {"FechaPrimerIncumplimiento", "fechaprimerincumplimiento"},
    {"SaldoInsoluto", "saldoinsoluto"},
    {"TSdosAct", "totalsaldosactuales"},
    {"TSdosVenc", "totalsaldosvencidos"},
    {"TNombresReportados", "totalelementosnombrereportados"},
    {"TDomicilioRep", "totalelementosdireccionreportados"},
    {"TEmpleosRep", "totalelementosempleoreportados"},
    {"TCtasReportados", "totalelementoscuentareportados"},
    {"NombreOtorganteCC", "nombreotorgantecc"},
    {"DomicilioDevolución", "domiciliodevolucion"},
};

} // namespace

// wxDialog is the first base, so the dialog part is already constructed when DateReportParts
// receives this for the report frame; the body can then use m_report.
dlgCirculoF::dlgCirculoF(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Reporte para circulo de credito PF", wxDefaultPosition, wxDefaultSize,
               kReportDialogStyle),
      DateReportParts(this, FrameLayout())
{
    m_fecha = m_report.AddBranchDate(10009);

    CsvLayout csv;
    // Names and values are matched by position, not by caption, since captions repeat: "Colonia"
    // at index 24 is "coloniapoblaciondo" in the file, while the one at index 35 is
    // "coloniapoblacionem". A pair inserted out of place shifts every later name against the
    // server's values, in the grid and in the file alike.
    std::vector<ReportColumn> columns = CaptionedColumns(kColumns, csv);
    csv.echoText = "Generando archivo CSV";
    m_report.SetColumns(std::move(columns));
    // Every column as the server sends it; the branch id and the day as "%04d-%02d-%02d".
    m_report.SetQuery([this] {
        // For branch 3 on 5 March 2024 the text is select * from rburocredito(3,'2024-03-05'); and
        // m_fecha is read when the lambda runs, so a changed date counts at the next refresh.
        return FormatCommand("select * from rburocredito(%i,'%s');", m_report.BranchId(), ReportDate(m_fecha).TextoSQL);
    });
    // By now csv holds both the file's names and the echo text; further settings belong above this
    // line.
    m_report.SetCsv("reporteburo.csv", csv);
    m_report.Finish();
}
