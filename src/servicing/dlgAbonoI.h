// dlgAbonoI: "Abono Individual", a payment on one of a client's loans at the cash desk. It shows the amounts
// due that the database computes, spreads a typed amount over them and queues the paid rows as loan payment
// lines and savings deposits of the cash transaction; it writes nothing to the database itself.
#pragma once
#include "servicing/AbonoPrestamoDialog.h"
#include <wx/textctrl.h>

class dlgAbonoI : public AbonoPrestamoDialog
{
public:
    dlgAbonoI(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha);

    // The grid's columns after the shared ones: the waivers of the row.
    enum ColumnaBonificacion { ColBonificacionInteres = NumColumnas, ColBonificacionMoratorio };

    void OnGuardar(wxCommandEvent& event);
    void OnLiquidarInteres(wxCommandEvent& event);

    void LlenaGrid() override;
    void LlenaGridLiquidar() override;
    void LlenaGridLiquidarInteres();

    wxTextCtrl* ConceptoField() const { return m_concepto; }
    wxTextCtrl* DiasField() const { return m_dias; }

private:
    wxTextCtrl* m_concepto = nullptr;
    wxTextCtrl* m_dias = nullptr;

    wxDECLARE_EVENT_TABLE();
};
