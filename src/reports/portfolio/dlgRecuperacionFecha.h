// dlgRecuperacionFecha: the recovery by dates report ("Recuperación por Fecha"): the loan payments received
// between two dates, with their capital, interest, late interest, VAT, other charges and the VAT on them, for a
// branch or all, a range of client keys, a collector and an employer company, each payment of a group loan on
// one row when asked, with "recuperacionfecha.pdf" (landscape) and "recuperacionfecha.csv".
#pragma once
#include <cstdint>
#include <string>
#include "common/report/PagosReportDialog.h"

class dlgRecuperacionFecha : public PagosReportDialog
{
public:
    enum { IdEmpresa = 10016 };

    explicit dlgRecuperacionFecha(wxWindow* parent);

    wxOwnerDrawnComboBox* Empresas() const { return m_empresa; }
    // The company the report filters by: the one last chosen in the list, 0 for none or "<TODOS>".
    int32_t EmpresaID() const { return m_empresaId; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_empresa = nullptr;
    int32_t m_empresaId = 0;
};
