// dlgDevengamientoAhorro on sdevengamientoahorro, composed on the shared report frame.
#include "accounting/dlgDevengamientoAhorro.h"

using namespace devengamiento;

// Sets up the savings accrual report by handing MonthDialog its title, columns, query and CSV
// texts. The seven names in the CSV header follow the order of the grid columns, so a change to
// one list needs the same change in the other.
dlgDevengamientoAhorro::dlgDevengamientoAhorro(wxWindow* parent)
    : MonthDialog(parent, "Devengamiento de ahorros",
                  {{{"Sucursal", 150},
                    {"Clave", 150},
                    {"Nombre", 250},
                    {"Producto", 150},
                    {"Tasa", 100},
                    {"Saldo Promedio", 150},
                    {"Int. Devengado", 150}},
                   "select * from sdevengamientoahorro(%i, %i, %i);",
                   "devengamientoahorro.csv",
                   "SUCURSAL|CLAVE|NOMBRE|PRODUCTO|TASA|SALDO PROMEDIO|INT. DEVENGADO"})
{
}
