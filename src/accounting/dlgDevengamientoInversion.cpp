// dlgDevengamientoInversion on sdevengamientoinversion, composed on the shared report frame.
#include "accounting/dlgDevengamientoInversion.h"

using namespace devengamiento;

namespace {

// Every column 150 pixels wide but the name's.
std::vector<ReportColumn> Columns()
{
    // Describes the investment accrual report as data for MonthDialog: title, columns, query and
    // CSV texts. The eleven captions listed here stand in the same order as the names in the CSV
    // header, so both lists must change together.
    std::vector<ReportColumn> columns;
    // The caption is turned into a std::string because == on two char pointers would compare
    // addresses, not text.
    for (const char* caption : {"Sucursal", "Clave", "Nombre", "Producto", "Tasa", "Clasificacion", "Inicio",
                                "Vencimiento", "Dias", "Capital", "Int. Devengado"})
        columns.push_back({caption, std::string(caption) == "Nombre" ? 250 : 150});
    return columns;
}

} // namespace

dlgDevengamientoInversion::dlgDevengamientoInversion(wxWindow* parent)
    : MonthDialog(
          parent, "Devengamiento de inversiones",
          {Columns(), "select * from sdevengamientoinversion(%i, %i, %i);", "devengamientoinversion.csv",
           "SUCURSAL|CLAVE|NOMBRE|PRODUCTO|TASA|CLASIFICACION|INICIO|VENCIMIENTO|DIAS|CAPITAL|INT. DEVENGADO"})
{
}
