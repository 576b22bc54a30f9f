// dlgDevengamientoInversion: "Devengamiento de inversiones": the interest the investments of a branch (or of
// every branch) accrued in a month, with "devengamientoinversion.csv". Its "F10-Guardar" posts nothing.
#pragma once
#include "accounting/Devengamiento.h"

class dlgDevengamientoInversion : public devengamiento::MonthDialog
{
public:
    explicit dlgDevengamientoInversion(wxWindow* parent);
};
