// dlgAbonoGrupal: "Abono Grupal", the payments the members of a solidarity group make at the cash desk, in one
// go, on their loans of one group application, with deposits into each member's two savings contracts. It
// shows the amounts due the database computes for each member, spreads a typed amount over them and queues
// the paid rows into the cash transaction; it writes nothing to the database itself.
#pragma once
#include "servicing/AbonoPrestamoDialog.h"

// The grid's columns are the result columns of scalculopagogrupo, as the shared Columna names them.
class dlgAbonoGrupal : public AbonoPrestamoDialog
{
public:
    dlgAbonoGrupal(wxWindow* parent, long clienteID, const wxString& clave, cFecha fecha);

    void OnGuardar(wxCommandEvent& event);

    void LlenaGrid() override;
    void LlenaGridLiquidar() override;

    wxDECLARE_EVENT_TABLE();
};
