// dlgEstadoCuenta: "Reporte de estado de cuenta", a client's statement for one month of one branch or of all
// of them: drawn by the program from the lines the database returns ("estadocuentat.pdf"), or the
// institution's printed form, filled by pdftk or drawn from markup ("estadocuentaf.pdf"). It only reads.
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/pdf/ReportPages.h"
#include "common/report/ReportRowStore.h"
#include "model/cCliente.h"

class dlgEstadoCuenta : public wxDialog
{
public:
    explicit dlgEstadoCuenta(wxWindow* parent);

    enum {
        kTexto = 10004,
        kPersonalizado = 10005,
        kAutomatico = 10006,
        kSucursal = 10007,
        kBuscarCliente = 10008
    };

    void OnPersonalizado(wxCommandEvent& event);
    void OnAutomatico(wxCommandEvent& event);
    // The client of the typed key, or of the one picked in the client search. A key that names nobody, or a
    // search closed without a pick, leaves no client selected.
    void OnBuscarCliente(wxCommandEvent& event);
    void OnSucursal(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // The printed form of the typed key's client, by the route the database chooses.
    void EstadoCuentaPersonalizado();
    // The statement of the selected client, drawn from the heading and movement lines.
    void EstadoCuentaAutomatico();
    // Both stores emptied and filled from the database. A failed command is shown and leaves both empty:
    // false.
    bool FillEstadoCuenta();
    // The stores drawn on a statement document: the heading lines centred, then the eight-column lines.
    void PrintEstadoCuenta(ReportDocument& doc) const;

    wxToolBar* ToolBar() const { return m_toolbar; }
    wxOwnerDrawnComboBox* BranchChoice() const { return m_sucursal; }
    wxTextCtrl* ClientKey() const { return m_clave; }
    wxTextCtrl* ClientName() const { return m_nombre; }
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }
    // The selected client: 0 or less when there is none.
    long SelectedClientId() const { return m_clienteId; }
    const cCliente& SelectedClient() const { return m_cliente; }
    const ReportRowStore& Headings() const { return m_encabezado; }
    const ReportRowStore& Movements() const { return m_movimientos; }

private:
    // The branch of the combo (0 for "<CONSOLIDADO>"), the year and the month, read afresh at every run.
    int32_t BranchId() const;
    int32_t EjercicioNumber() const;
    int32_t PeriodoNumber() const;
    void ClearClient();

    wxToolBar* m_toolbar = nullptr;
    wxOwnerDrawnComboBox* m_sucursal = nullptr;
    wxTextCtrl* m_clave = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxTextCtrl* m_ejercicio = nullptr;
    wxTextCtrl* m_periodo = nullptr;

    long m_clienteId = -1;
    // The client the lookup found, kept here: the shared client catalogue is left as it is.
    cCliente m_cliente;
    ReportRowStore m_encabezado;  // one text a row
    ReportRowStore m_movimientos; // eight texts a row

    wxDECLARE_EVENT_TABLE();
};
