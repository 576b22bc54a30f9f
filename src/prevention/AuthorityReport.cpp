// The authority report windows' shared design and their layout file.
#include "prevention/AuthorityReport.h"
#include <cstring>
#include <tuple>
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Text.h"
#include "common/report/ReportFiles.h"
#include "model/cParametroPLD.h"

// Configures the windows of three authority reports and writes their layout file.
// BuildAuthorityReport wires the filters, the 36 columns, the query, the CSV header and the layout
// button into a ReportDialogFrame; the callbacks it leaves there run later and read the filters at
// that moment. WriteAuthorityLayout then turns the rows held by the report into a file named from
// the prevention parameters and the period's end date. The two sides share AuthorityFilters, whose
// hastaRefresco ties the file name to the last fill. Each kind supplies the stored function, the
// CSV name, the leading digit of the layout name and whether that name includes the day.
const AuthorityReportKind kReporteRelevantes = {"Reporte de operaciones relevantes", "ropr", "ropr.csv", 1, false};
const AuthorityReportKind kReporteInusuales = {"Reporte de operaciones inusuales", "ropi", "ropi.csv", 2, true};
const AuthorityReportKind kReportePreocupantes = {"Reporte de operaciones preocupantes", "ropp", "ropp.csv", 3,
                                                  true};

namespace {

// Grid caption and CSV caption of each of the 36 columns (the CSV captions as the authority's files carry
// them, misspellings included).
const char* const kColumnas[36][2] = {
    {"Tipo de reporte", "TIPO DE REPORTE"},
    {"Periodo del reporte", "PERIODO DEL REPORTE"},
    {"Folio", "FOLIO"},
    {"Organo supervisor", "ORGANO SUPERVISOR"},
    {"Clave del sujeto obligado", "CLAVE DEL SUJETO OBLIGADO"},
    {"Localidad", "LOCALIDAD"},
    {"Codigo postal de la sucursal", "CODIGO POSTAL DE LA SUCURSAL"},
    {"Tipo de operacion", "TIPO DE OPERACION"},
    {"Instrumento monetario", "INSTRUMENTO MONETARIO"},
    {"Numero de cuenta, contrato u operacion", "NUMERO DE CUENTA, CONTRATO U OPERACION"},
    {"Monto", "MONTO"},
    {"Moneda", "MONEDA"},
    {"Fecha de la operacion", "FECHA DE LA OPERACION"},
    {"Fecha de deteccion de la operacion", "FECHA DE DETECCION DE LA OPERACION"},
    {"Nacionalidad", "NACIONALIDAD"},
    {"Tipo de persona", "TIPO DE PERSONA"},
    {"Razon social o denominacion", "RAZON SOCIAL O DENOMINACION"},
    {"Nombre", "NOMBRE"},
    {"Apellido Paterno", "APELLIDO PATERNO"},
    {"Apellido Materno", "APELLIDO MATERNO"},
    {"RFC", "RFC"},
    {"CURP", "CURP"},
    {"Fecha nacimiento o constitucion", "FECHA NACIMIENTO O CONSTITUCION"},
    {"Domicilio", "DOMICILIO"},
    {"Colonia", "COLONIA"},
    {"Ciudad o Poblacion", "CIUDAD O POBLACION"},
    {"Telefono oficina/particular", "TELEFONO OFICINA/PARTICULAR"},
    {"Actividad economica", "ACTIVIDAD ECONOMICA"},
    {"Consecutivo de cuentas y/o personas relacionadas", "CONSECUTIVO DE CUENTASY/O PERSONAS RELACIONADAS"},
    {"Numero de cuenta, contrato, operacion, poliza o numero de seguridad social",
     "NUMERO DE CUENTA, CONTRATO, OPERACION, POLIZA O NUMERO DE SEGURIDAD SOCIAL"},
    {"Clave del sujeto obligado", "CLAVE DEL SUJETO OBLIGADO"},
    {"Nombre del titular de la cuenta o de la persona relacionada",
     "NOMBRE DEL TITULAR DE LA CUENTA O DE LA PERSONA RELACIONADA"},
    {"Apellido paterno del titular de la cuenta o de la persona relacionada",
     "APELLIDO PATERNO DEL TITULAR DE LA CUENTA O DE LA PERSONA RELACIONADA"},
    {"Apellido materno del titular de la cuenta o de la persona relacionada",
     "APELLIDO MATERNO DEL TITULAR DE LA CUENTA O DE LA PERSONA RELACIONAD"},
    {"Descripcion de la operacion", "DESCRIPCION DE LA OPERACION"},
    {"Razones por las que el acto u operacion se considera inusual o interna precoupante",
     "RAZONES POR LAS QUE EL ACTO U OPERACION SE CONSIDERA INUSUAL O INTERNA PREOCUPANTE"},
};

// Joins the second caption of each column with "|", giving 35 separators and none at the end. The
// literal 36 has to match the size of kColumnas.
wxString CsvHeader()
{
    wxString header;
    for (int k = 0; k < 36; ++k) {
        if (k > 0) header += "|";
        header += kColumnas[k][1];
    }
    return header;
}

} // namespace

ReportFrameLayout AuthorityFrameLayout()
{
    // These ids share one range with those BuildAuthorityReport takes: 10006 for the layout
    // button, 10009 and 10010 for the dates. A new control needs a number outside all of them.
    ReportFrameLayout layout;
    layout.pdfId = -1;
    layout.csvId = 10005;
    layout.refreshId = 10007;
    layout.branchId = 10008;
    layout.helpId = 10011;
    layout.helpTopic = 261;
    layout.gridSize = wxSize(1180, 400);
    return layout;
}

void AddBranchAndPeriod(ReportDialogFrame& report, AuthorityFilters& filters, int desdeId)
{
    // The two dates take consecutive ids, so desdeId + 1 must be free as well.
    std::tie(filters.desde, filters.hasta) = report.AddBranchDateRange(desdeId, desdeId + 1);
    filters.sucursal = report.BranchChoice();
}

// The function name is joined into the format text before the values are filled in, so it must be
// a plain name with no '%'. For branch 3 and "ropr" the command starts "select * from ropr(3,'".
std::string PeriodCall(const char* function, const ReportDialogFrame& report, const AuthorityFilters& filters)
{
    const std::string call = std::string("select * from ") + function + "(%i,'%s', '%s');";
    return FormatCommand(call.c_str(), report.BranchId(), ReportDate(filters.desde).TextoSQL,
                         ReportDate(filters.hasta).TextoSQL);
}

wxString PeriodTitle(const char* title, const AuthorityFilters& filters)
{
    return PeriodReportTitle(wxString::FromUTF8(title) + " DEL ", filters.desde, filters.hasta, filters.sucursal);
}

void BuildAuthorityReport(ReportDialogFrame& report, AuthorityFilters& filters, const AuthorityReportKind& kind,
                          std::function<void()> writeLayout)
{
    AddBranchAndPeriod(report, filters, 10009);

    std::vector<ReportColumn> columns;
    for (int k = 0; k < 36; ++k) columns.push_back({wxString::FromUTF8(kColumnas[k][0]), 100});
    report.SetColumns(std::move(columns));
    // The callbacks hold plain pointers, so filters and report must live as long as the window can
    // run them. Of kind only the function text is kept, by pointer, and that text must last as
    // long too.
    AuthorityFilters* f = &filters;
    ReportDialogFrame* r = &report;
    const char* function = kind.function;
    // Built anew at each query, so the command carries the branch and dates chosen at that time.
    report.SetQuery([function, f, r] { return PeriodCall(function, *r, *f); });
    // Remembers the end date the rows were fetched with. If the user then changes the date without
    // refreshing, the layout is still named for the rows it contains.
    report.SetAfterFill([f] { f->hastaRefresco = ReportDate(f->hasta); });
    report.SetCsv(kind.csvFile, CsvHeader());
    report.AddTool(10006, " LAYOUT", "LAYOUT", "layout", std::move(writeLayout));
    report.Finish();
}

// Builds digit, entity key, two-digit year, month, optional day, then the extension. With entity
// "123456", supervisor "01002" and 5 March 2024, digit 2 with the day gives "2123456240305.002",
// while digit 1 without it gives "11234562403.002".
wxString AuthorityLayoutName(const AuthorityReportKind& kind, const char* claveEntidad,
                             const char* claveOrganoSupervisor, const cFecha& fechaFinal)
{
    const std::string organo = claveOrganoSupervisor ? claveOrganoSupervisor : "";
    // Skips the first two characters and takes up to three more. The size test is needed because
    // substr throws when the start lies past the end; a key of two characters or fewer gives an
    // empty extension, and the name then ends in a dot.
    const std::string extension = organo.size() > 2 ? organo.substr(2, 3) : std::string();
    const std::string entidad = claveEntidad ? claveEntidad : "";
    // Two digits come out only for years 2000 to 2099; 2024 gives 24.
    const int yy = fechaFinal.Anio - 2000;
    char name[128];
    if (kind.dayInName)
        std::snprintf(name, sizeof name, "%i%s%02i%02i%02i.%s", kind.digit, entidad.c_str(), yy, fechaFinal.Mes,
                      fechaFinal.Dia, extension.c_str());
    else
        std::snprintf(name, sizeof name, "%i%s%02i%02i.%s", kind.digit, entidad.c_str(), yy, fechaFinal.Mes,
                      extension.c_str());
    return FromLatin1(name);
}

std::string AuthorityLayoutBytes(const ReportRowStore& rows)
{
    CsvLayout layout;
    // Unlike the CSV export, which gets a header and "|" between captions, the layout has no
    // header line and uses ";", with a separator after the last value too.
    layout.headerLine = false;
    layout.separator = ";";
    layout.separatorAfterEach = true;
    return CsvBytes(layout, rows, true);
}

// Returns false after an error at any check, before a file is written; otherwise the result is
// that of ReportBytesFile.
bool WriteAuthorityLayout(const ReportDialogFrame& report, const AuthorityFilters& filters,
                          const AuthorityReportKind& kind)
{
    // Tested first, so a failed refresh can't produce a layout that looks like a period without
    // operations.
    if (report.FillFailed()) {
        ShowErrorBox(wxString::FromUTF8("La última actualización del reporte falló: no hay renglones para el layout"));
        return false;
    }
    cParametroPLD parametros;
    parametros.ParametroPLDID = 1;
    if (!RunGuarded([&] { parametros.Load(); })) return false;
    // A load can succeed and still find no row, so NotFound is tested apart from the result of
    // RunGuarded.
    if (parametros.NotFound || parametros.ClaveEntidad[0] == '\0') {
        ShowErrorBox(wxString::FromUTF8("No ha especificado la clave de la entidad en los parámetros de prevención"));
        return false;
    }
    if (parametros.ClaveOrganoSupervisor[0] == '\0') {
        ShowErrorBox(
            wxString::FromUTF8("No ha especificado la clave del órgano supervisor en los parámetros de prevención"));
        return false;
    }
    // The keys become a file name in the working directory: no folder may come out of them.
    if (std::strchr(parametros.ClaveEntidad, '/') || std::strchr(parametros.ClaveOrganoSupervisor, '/')) {
        ShowErrorBox(wxString::FromUTF8("Las claves de los parámetros de prevención no pueden llevar '/'"));
        return false;
    }
    // Before a first fill hastaRefresco has not been set by the callback, so the date now in the
    // filter names the file.
    const cFecha fechaFinal = report.Filled() ? filters.hastaRefresco : ReportDate(filters.hasta);
    const wxString name =
        AuthorityLayoutName(kind, parametros.ClaveEntidad, parametros.ClaveOrganoSupervisor, fechaFinal);
    return ReportBytesFile(name, AuthorityLayoutBytes(report.Rows()));
}
