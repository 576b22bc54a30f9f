// dlgCarteraVencidaGrid: the overdue portfolio window ("Cartera Vencida"): the loans in arrears at a date, one
// row per loan with its collector, group, client, amounts owed, guarantee and last payment, filtered by
// branch, client keys, collector, credit classification and loan product, with "carteravencida.pdf" and
// "carteravencida.csv".
#pragma once
#include <string>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include "common/report/ReportWindowParts.h"

class dlgCarteraVencidaGrid : public wxDialog, public DateReportParts, public ClientKeyRangeParts
{
public:
    enum
    {
        IdPdf = 10005,
        IdCsv = 10006,
        IdActualizar = 10007,
        IdSucursal = 10008,
        IdFecha = 10009,
        IdProducto = 10010,
        IdClasificacion = 10011,
        IdGestor = 10012,
        IdBuscarDesde = 10013,
        IdBuscarHasta = 10014,
        IdAyuda = 10015
    };

    explicit dlgCarteraVencidaGrid(wxWindow* parent);

    // F2 and the refresh tool: the report of the chosen filters into the grid and the rows.
    void FillCartera() { m_report.Fill(); }

    wxOwnerDrawnComboBox* Gestor() const { return m_gestor; }
    wxOwnerDrawnComboBox* Clasificacion() const { return m_clasificacion; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }

private:
    std::string Query() const;
    wxString Title() const;

    wxOwnerDrawnComboBox* m_gestor;
    wxOwnerDrawnComboBox* m_clasificacion;
    wxOwnerDrawnComboBox* m_producto;
};
