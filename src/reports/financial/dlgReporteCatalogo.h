// dlgReporteCatalogo: the "Catalogo de Cuentas" window: the ledger accounts between two codes, the postable
// ones marked "*", with "catalogo.pdf" and "catalogo.csv".
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportDialogFrame.h"

class dlgReporteCatalogo : public wxDialog
{
public:
    explicit dlgReporteCatalogo(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* CuentaInicial() const { return m_cuentaInicial; }
    wxOwnerDrawnComboBox* CuentaFinal() const { return m_cuentaFinal; }

    static constexpr int kActualizar = 10007;
    static constexpr int kPdf = 10005;
    static constexpr int kCsv = 10006;
    static constexpr int kBuscarInicial = 10008;
    static constexpr int kBuscarFinal = 10009;

private:
    std::string Query() const;

    ReportDialogFrame m_report;
    wxOwnerDrawnComboBox* m_cuentaInicial;
    wxOwnerDrawnComboBox* m_cuentaFinal;
};
