// dlgPrestamoGrupal: "Prestamo grupal", the loan application of a solidarity group: the terms its members
// share, once, and a grid of the members with their amounts, ratings and member types. Saved as one loan
// per member with an amount, through cPrestamo, in one transaction.
#pragma once
#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <wx/arrstr.h>
#include <wx/grid.h>
#include "loans/SolicitudPrestamoDialog.h"

class dlgPrestamoGrupal : public SolicitudPrestamoDialog
{
public:
    // prestamoID -1 captures a new group loan; any other id is one member's loan of a stored one.
    dlgPrestamoGrupal(wxWindow* parent, long prestamoID);
    ~dlgPrestamoGrupal() override;

    // The member grid's columns.
    enum Columna
    {
        ColID,
        ColNo,
        ColClave,
        ColNombre,
        ColMonto,
        ColReciprocidad,
        ColScoring,
        ColBuro,
        ColCiclo,
        ColIntegrante,
        NumColumnas
    };

    // The event table's handlers.
    void OnGuardar(wxCommandEvent& event);
    void OnGrupo(wxCommandEvent& event);
    void OnFechaEntrega(wxDateEvent& event);
    void OnCeldaCambiada(wxGridEvent& event);
    void OnNoAmortizaciones(wxCommandEvent& event);
    void OnPeriodoDias(wxCommandEvent& event);
    void OnMeses(wxCommandEvent& event);
    void OnDiaPago(wxCommandEvent& event);
    void OnQuincenal(wxCommandEvent& event);

    // The grid fills: from the group's marked members, or from the member loans of a stored application (with
    // the rows of those loans as the window read them, which the save checks are still the stored ones).
    void FillIntegrantesGrupo(int grupoID);
    void FillIntegrantesPrestamo(int grupoID, int noSolicitud);
    // The lookups the database answers. Each resets its working value first: a lookup without an answer
    // leaves 0 (the reciprocity too).
    void FindClienteID(const std::string& latin1Clave);
    void FindIntegranteID(int grupoID, long clienteID);
    void LoadCiclo(long clienteID);
    void LoadCalificacionScoring(long clienteID);
    void LoadCalificacionBuro(long clienteID);

    // State and controls, for tests.
    const wxArrayString& TiposIntegrante() const { return m_tiposIntegrante; }
    int IdIntegrante() const { return m_idIntegrante; }
    int CicloCliente() const { return m_ciclo; }
    int ScoringCliente() const { return m_scoring; }
    int BuroCliente() const { return m_buro; }

    wxGrid* Grid() const { return m_grid; }
    wxOwnerDrawnComboBox* Grupo() const { return m_grupo; }
    wxTextCtrl* Referencia() const { return m_referencia; }

private:
    int32_t SucursalDelProducto() override;
    wxTextCtrl* NumeroPrestamoField() const override { return m_referencia; }
    void MuestraProducto() override { ShowReciprocidades(); }
    // Status 2 wants the permission to authorise; without it the status goes back to 1.
    bool PuedeAutorizar() override;

    void BuildEncabezado(wxSizer* top);
    void BuildCondiciones(wxSizer* top);
    void BuildGrid(wxSizer* top);
    void FillEstatus();
    void ShowPrestamo();
    void Lock();
    void InstallAccelerators();
    // The reciprocity of every row's amount, with the row's key and the loan's product.
    void ShowReciprocidades();
    // One row's reciprocity into its cell. A failed lookup leaves the cell as it was (the save stores the cell,
    // and a hold not worked out must not become 0); the rows after it are still worked out, as after a lost
    // connection only the first command fails. The first failure is kept for ShowFailure, which shows it once,
    // as a guarded handler does.
    void ShowReciprocidad(int row, double monto, std::exception_ptr& failure);
    // After every row was worked out: a failure leaves the rows to be worked out again by the save.
    void ShowFailure(const std::exception_ptr& failure);
    bool m_reciprocidadPendiente = false;
    std::string CellLatin1(int row, int col) const;
    // Echoes, runs a member list and puts its rows' first four columns into the grid (rows added as
    // needed); the rows it has, 0 when it fails (its message shown). The answer stays the session result.
    int FillMemberRows(const char* echo, const std::string& query);
    // Writes the member loans: steps 6 to 9 of the save.
    void SaveMembers();
    // The loan number of the member of one row; guardado is the member as stored (not read for a new one).
    std::string MemberNumber(int row, const cPrestamo& guardado);
    // The row's ratings, cycle and member type into a member's loan.
    void TakeMemberCells(int row, cPrestamo& p);
    // A member not in the status the window was opened in, from its stored loan k: only what may still change
    // on a loan paid out (the people, the purpose, the file, the row's ratings and type) is taken from the
    // window. Whether it was written (nothing to change writes nothing).
    bool SaveMemberApart(int row, cPrestamo& k, double monto);
    wxDECLARE_EVENT_TABLE();

    wxGrid* m_grid = nullptr;
    wxTextCtrl* m_referencia = nullptr;
    wxOwnerDrawnComboBox* m_grupo = nullptr;

    wxArrayString m_tiposIntegrante;
    // Working values of the row being looked up, besides the client and the reciprocity.
    int m_idIntegrante = 0;
    int m_ciclo = 0;
    int m_scoring = 0;
    int m_buro = 0;
    // The stored rows of the member loans as the window read them, by loan id; the loan the window was opened
    // on keeps the row of its own load, read before the grid, so a group save made meanwhile refuses the save.
    std::map<int32_t, RowAsRead> m_leidos;
};
