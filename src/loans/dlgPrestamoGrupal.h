// dlgPrestamoGrupal: "Prestamo grupal", the loan application of a solidarity group: the terms its members
// share, once, and a grid of the members with their amounts, ratings and member types. Saved as one loan
// per member with an amount, through cPrestamo, in one transaction.
#pragma once
#include <string>
#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "loans/LoanForm.h"
#include "model/cPrestamo.h"

class wxDateEvent;

class dlgPrestamoGrupal : public wxDialog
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
    void OnAyuda(wxCommandEvent& event);
    void OnGrupo(wxCommandEvent& event);
    void OnProducto(wxCommandEvent& event);
    void OnEstatus(wxCommandEvent& event);
    void OnPromotor(wxCommandEvent& event);
    void OnGestor(wxCommandEvent& event);
    void OnFinalidad(wxCommandEvent& event);
    void OnCondicionPago(wxCommandEvent& event);
    void OnFecha(wxDateEvent& event);
    void OnFechaEntrega(wxDateEvent& event);
    void OnFechaVencimiento(wxDateEvent& event);
    void OnFechaPrimerPago(wxDateEvent& event);
    void OnCeldaCambiada(wxGridEvent& event);
    void OnNoAmortizaciones(wxCommandEvent& event);
    void OnPeriodoDias(wxCommandEvent& event);
    void OnMeses(wxCommandEvent& event);
    void OnDiaPago(wxCommandEvent& event);
    void OnQuincenal(wxCommandEvent& event);

    // The grid fills: from the group's marked members, or from the member loans of a stored application.
    void FillIntegrantesGrupo(int grupoID);
    void FillIntegrantesPrestamo(int grupoID, int noSolicitud);
    // The lookups the database answers. Each resets its working value first: a lookup without an answer
    // leaves 0 (the reciprocity too).
    void FindClienteID(const std::string& latin1Clave);
    void FindIntegranteID(int grupoID, long clienteID);
    void LoadCiclo(long clienteID);
    void LoadCalificacionScoring(long clienteID);
    void LoadCalificacionBuro(long clienteID);
    void ComputeReciprocidad(double monto, const std::string& latin1Clave, const std::string& latin1Producto);
    // The logged-in user as promoter and collector.
    void SetDefaultPromotor();

    // State and controls, for tests.
    cPrestamo& Prestamo() { return m_prestamo; }
    int Nuevo() const { return m_nuevo; }
    int Bloqueado() const { return m_bloqueado; }
    int EstatusInicial() const { return m_estatusInicial; }
    const wxArrayString& TiposIntegrante() const { return m_tiposIntegrante; }
    long IdCliente() const { return m_idCliente; }
    int IdIntegrante() const { return m_idIntegrante; }
    int CicloCliente() const { return m_ciclo; }
    int ScoringCliente() const { return m_scoring; }
    int BuroCliente() const { return m_buro; }
    double ReciprocidadCalculada() const { return m_reciprocidad; }

    wxGrid* Grid() const { return m_grid; }
    wxOwnerDrawnComboBox* Grupo() const { return m_grupo; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxTextCtrl* NoSolicitud() const { return m_noSolicitud; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }
    wxTextCtrl* Referencia() const { return m_referencia; }
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Gestor() const { return m_gestor; }
    wxTextCtrl* Monto() const { return m_monto; }
    wxOwnerDrawnComboBox* Finalidad() const { return m_finalidad; }
    wxOwnerDrawnComboBox* CondicionPago() const { return m_condicionPago; }
    wxTextCtrl* NoAmortizaciones() const { return m_noAmortizaciones; }
    wxTextCtrl* PeriodoDias() const { return m_periodoDias; }
    wxTextCtrl* NoPagosGracia() const { return m_noPagosGracia; }
    wxTextCtrl* Meses() const { return m_meses; }
    wxTextCtrl* DiaPago() const { return m_diaPago; }
    wxCheckBox* Quincenal() const { return m_quincenal; }
    wxDatePickerCtrl* FechaEntrega() const { return m_fechaEntrega; }
    wxDatePickerCtrl* FechaVencimiento() const { return m_fechaVencimiento; }
    wxDatePickerCtrl* FechaPrimerPago() const { return m_fechaPrimerPago; }
    wxTextCtrl* TasaNormal() const { return m_tasaNormal; }
    wxTextCtrl* TasaMoratorio() const { return m_tasaMoratorio; }
    wxCheckBox* ExpedienteCompleto() const { return m_expedienteCompleto; }

private:
    void BuildEncabezado(wxSizer* top);
    void BuildCondiciones(wxSizer* top);
    void BuildGrid(wxSizer* top);
    void FillEstatus();
    void ShowPrestamo();
    loanform::TermControls Terms() const;
    void Lock();
    void InstallAccelerators();
    void ApplyScheduleDates();
    // The reciprocity of every row's amount, with the row's key and the loan's product.
    void ShowReciprocidades();
    std::string CellLatin1(int row, int col) const;
    // Echoes, runs a member list and puts its rows' first four columns into the grid (rows added as
    // needed); the rows it has, 0 when it fails (its message shown). The answer stays the session result.
    int FillMemberRows(const char* echo, const std::string& query);
    // Writes the member loans: steps 6 to 9 of the save.
    void SaveMembers();
    // The loan number of the member of one row.
    std::string MemberNumber(int row);
    wxDECLARE_EVENT_TABLE();

    wxGrid* m_grid = nullptr;
    wxCheckBox *m_quincenal = nullptr, *m_expedienteCompleto = nullptr;
    wxTextCtrl *m_noSolicitud = nullptr, *m_referencia = nullptr, *m_monto = nullptr, *m_noAmortizaciones = nullptr;
    wxTextCtrl *m_periodoDias = nullptr, *m_noPagosGracia = nullptr, *m_meses = nullptr, *m_diaPago = nullptr;
    wxTextCtrl *m_tasaNormal = nullptr, *m_tasaMoratorio = nullptr;
    wxOwnerDrawnComboBox *m_grupo = nullptr, *m_producto = nullptr, *m_estatus = nullptr, *m_promotor = nullptr;
    wxOwnerDrawnComboBox *m_gestor = nullptr, *m_finalidad = nullptr, *m_condicionPago = nullptr;
    wxDatePickerCtrl *m_fecha = nullptr, *m_fechaEntrega = nullptr, *m_fechaVencimiento = nullptr;
    wxDatePickerCtrl* m_fechaPrimerPago = nullptr;

    cPrestamo m_prestamo;
    int m_nuevo = 1;
    int m_bloqueado = 0;
    int m_estatusInicial = 0;
    wxArrayString m_tiposIntegrante;
    // Working values of the row being looked up.
    long m_idCliente = 0;
    int m_idIntegrante = 0;
    int m_ciclo = 0;
    int m_scoring = 0;
    int m_buro = 0;
    double m_reciprocidad = 0;
};
