// dlgReporteAuxiliarMovAudi: the "Auxiliar de Movimientos para Auditoria" window: every journal line of a range
// of accounts between two dates, with its reference, concept and branch, for a branch (or all), with
// "auxiliarmovimientos.csv" (the name the auxiliary movements report writes too, with other columns).
#pragma once
#include <string>
#include "reports/financial/AuxiliarMovDialog.h"

class dlgReporteAuxiliarMovAudi : public AuxiliarMovDialog
{
public:
    explicit dlgReporteAuxiliarMovAudi(wxWindow* parent);

private:
    std::string Query() const;
};
