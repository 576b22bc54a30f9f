// dlgDevengamientoAhorro: "Devengamiento de ahorros": the interest the savings contracts of a branch (or of
// every branch) accrued in a month, with "devengamientoahorro.csv". Its "F10-Guardar" posts nothing.
#pragma once
#include "accounting/Devengamiento.h"

class dlgDevengamientoAhorro : public devengamiento::MonthDialog
{
public:
    explicit dlgDevengamientoAhorro(wxWindow* parent);
};
