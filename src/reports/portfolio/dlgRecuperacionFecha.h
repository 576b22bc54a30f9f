// dlgRecuperacionFecha: the recovery by dates report ("Recuperación por Fecha"): the loan payments received
// between two dates, with their capital, interest, late interest, VAT, other charges and the VAT on them, for a
// branch or all, a range of client keys, a collector and an employer company, each payment of a group loan on
// one row when asked, with "recuperacionfecha.pdf" (landscape) and "recuperacionfecha.csv".
#pragma once
#include <cstdint>
#include <string>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportDialogFrame.h"

class dlgRecuperacionFecha : public wxDialog
{
public:
    enum
    {
        IdPdf = 10005,
        IdCsv = 10006,
        IdActualizar = 10007,
        IdSucursal = 10008,
        IdGestor = 10009,
        IdBuscarDesde = 10010,
        IdBuscarHasta = 10011,
        IdFechaInicial = 10012,
        IdFechaFinal = 10013,
        IdAgrupar = 10014,
        IdAyuda = 10015,
        IdEmpresa = 10016
    };

    explicit dlgRecuperacionFecha(wxWindow* parent);

    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_report.BranchChoice(); }
    wxDatePickerCtrl* FechaInicial() const { return m_desde; }
    wxDatePickerCtrl* FechaFinal() const { return m_hasta; }
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }
    wxOwnerDrawnComboBox* Gestores() const { return m_gestor; }
    wxCheckBox* Agrupar() const { return m_agrupar; }
    wxOwnerDrawnComboBox* Empresas() const { return m_empresa; }
    // The company the report filters by: the one last chosen in the list, 0 for none or "<TODOS>".
    int32_t EmpresaID() const { return m_empresaId; }

private:
    std::string Query() const;
    wxString Title() const;

    ReportDialogFrame m_report;
    wxDatePickerCtrl* m_desde = nullptr;
    wxDatePickerCtrl* m_hasta = nullptr;
    wxTextCtrl* m_claveDesde = nullptr;
    wxTextCtrl* m_claveHasta = nullptr;
    wxOwnerDrawnComboBox* m_gestor = nullptr;
    wxCheckBox* m_agrupar = nullptr;
    wxOwnerDrawnComboBox* m_empresa = nullptr;
    int32_t m_empresaId = 0;
    long m_clienteId = 0; // the key searches' client; the report filters by the key texts
};
