// dlgCobranzaEsperada: the expected collections window ("Cobranza Esperada"): the instalments falling due in a
// range of days, one row each (or one per group and instalment), with the loan's and the instalment's
// figures, filtered by branch, client keys, collector, credit classification, loan product and employer, with
// "cobranzaesperada.pdf" and "cobranzaesperada.csv".
#pragma once
#include <cstdint>
#include <string>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/report/ReportWindowParts.h"

class dlgCobranzaEsperada : public wxDialog, public PeriodReportParts, public ClientKeyRangeParts
{
public:
    enum
    {
        IdPdf = 10005,
        IdCsv = 10006,
        IdActualizar = 10007,
        IdSucursal = 10008,
        IdProducto = 10009,
        IdClasificacion = 10010,
        IdGestor = 10011,
        IdBuscarDesde = 10012,
        IdBuscarHasta = 10013,
        IdFechaInicial = 10014,
        IdFechaFinal = 10015,
        IdAgrupar = 10016,
        IdAyuda = 10017,
        IdEmpresa = 10018
    };
    // EMPRESA keeps so many characters in the rows the files print; the grid shows it whole.
    static const int kEmpresaEnArchivos = 28;

    explicit dlgCobranzaEsperada(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillCobranza() { m_report.Fill(); }
    // The company the report keeps (0: every one), set by a choice in the Empresa list.
    int32_t EmpresaId() const { return m_empresaId; }

    wxOwnerDrawnComboBox* Gestor() const { return m_gestor; }
    wxOwnerDrawnComboBox* Clasificacion() const { return m_clasificacion; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxCheckBox* Agrupar() const { return m_agrupar; }
    wxOwnerDrawnComboBox* Empresa() const { return m_empresa; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_gestor;
    wxOwnerDrawnComboBox* m_clasificacion;
    wxOwnerDrawnComboBox* m_producto;
    wxCheckBox* m_agrupar;
    wxOwnerDrawnComboBox* m_empresa;
    int32_t m_empresaId = 0;
};
