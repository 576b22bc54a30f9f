// dlgRAnexosdelCatalogo: the "Anexos del Catalogo" window: for a branch (or all), a fiscal year and period and
// a range of accounts, each account's name, type, the period's net movement and its balance at the period's
// end, with "anexosdelcatalogo.pdf" and "anexosdelcatalogo.csv".
#pragma once
#include "common/report/ReportWindowParts.h"
#include <cstdint>
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

class dlgRAnexosdelCatalogo : public wxDialog, public MonthReportParts
{
public:
    explicit dlgRAnexosdelCatalogo(wxWindow* parent);

    wxOwnerDrawnComboBox* CuentaInicial() const { return m_cuentaInicial; }
    wxOwnerDrawnComboBox* CuentaFinal() const { return m_cuentaFinal; }
    // The branch the next refresh asks for: the login branch until a branch is picked.
    int32_t SucursalId() const { return m_report.BranchId(); }

    static constexpr int kBuscarInicial = 10011;
    static constexpr int kBuscarFinal = 10012;

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_cuentaInicial;
    wxOwnerDrawnComboBox* m_cuentaFinal;
};
