// SolicitudPrestamoDialog: what the individual and group loan application windows are alike in: the loan
// record and its state, the controls of the terms both show, the header choices and their handlers, the
// product and status rules, the dates and the help. Each window keeps its own class, ids, event table,
// layout order, lookups, locks and save.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include "loans/LoanForm.h"
#include "model/cPrestamo.h"

class wxDateEvent;

class SolicitudPrestamoDialog : public wxDialog
{
public:
    // The header choices: each puts the entry chosen into the loan (Promotor, Gestor, Finalidad, Condición).
    void OnPromotor(wxCommandEvent& event);
    void OnGestor(wxCommandEvent& event);
    void OnFinalidad(wxCommandEvent& event);
    void OnCondicionPago(wxCommandEvent& event);
    // Product rule: the product's key, rates, branch and purpose into the loan; a new application's numbers
    // drawn on a copy first, so that a number the server refuses leaves the window as it was.
    void OnProducto(wxCommandEvent& event);
    // Status rule: status 2 draws the loan number on a copy first; any other status empties it.
    void OnEstatus(wxCommandEvent& event);
    void OnFecha(wxDateEvent& event);
    void OnFechaVencimiento(wxDateEvent& event);
    void OnFechaPrimerPago(wxDateEvent& event);
    void OnAyuda(wxCommandEvent& event);

    void ComputeReciprocidad(double monto, const std::string& latin1Clave, const std::string& latin1Producto);
    // The logged-in user as promoter and collector.
    void SetDefaultPromotor();

    cPrestamo& Prestamo() { return m_prestamo; }
    int Nuevo() const { return m_nuevo; }
    int Bloqueado() const { return m_bloqueado; }
    int EstatusInicial() const { return m_estatusInicial; }
    long IdCliente() const { return m_idCliente; }
    double ReciprocidadCalculada() const { return m_reciprocidadCalculada; }

    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxDatePickerCtrl* Fecha() const { return m_fecha; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }
    wxTextCtrl* NoSolicitud() const { return m_noSolicitud; }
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

protected:
    explicit SolicitudPrestamoDialog(wxWindow* parent, const wxString& title);

    // The branch a product choice puts into the loan; may raise (the choice is then undone).
    virtual int32_t SucursalDelProducto() = 0;
    // The box that shows the loan number the product and status rules draw.
    virtual wxTextCtrl* NumeroPrestamoField() const = 0;
    // After a product is taken: what the window shows again with it (ratings, reciprocity).
    virtual void MuestraProducto() = 0;
    // Before status 2 is drawn: false (the window has told the user and undone the choice) when the user may
    // not authorise.
    virtual bool PuedeAutorizar() { return true; }

    // Layout parts, each made in the order the window's tab order needs. The active products of one credit
    // classification into "Producto:".
    void BuildProducto(wxWindow* area, wxFlexGridSizer* grid, int id, int clasificacion);
    // "Fecha:", shown and never typed.
    void BuildFecha(wxWindow* area, wxFlexGridSizer* grid, int id);
    // "Promotor:" and "Gestor:", 350 wide, over the users' names given.
    void BuildPromotorGestor(wxWindow* area, wxFlexGridSizer* grid, int promotorId, int gestorId,
                             const wxArrayString& usuarios);
    // "Finalidad:" (the product decides it) and "Condición  de Pago:" of the width given.
    void BuildFinalidadCondicion(wxWindow* area, wxFlexGridSizer* grid, int finalidadId, int condicionId,
                                 int condicionWidth);
    // "Meses:", "Dia de Pago:" and "Quincenal:", all off.
    void BuildMesesDiaPago(wxWindow* area, wxFlexGridSizer* grid, int mesesId, int diaPagoId, int quincenalId);
    // "Tasa Normal:" and "Tasa Moratorio:".
    void BuildTasas(wxWindow* area, wxFlexGridSizer* grid, int id);

    // The controls of the terms the application windows share.
    loanform::TermControls Terms() const;
    // The maturity and first-payment dates from the delivery date, the number of payments and the period.
    void ApplyScheduleDates();
    // Reads the stored loan m_prestamo names; when the read fails, the server's message and false, the loan
    // left empty and not found.
    bool LoadStoredLoan();

    cPrestamo m_prestamo;
    int m_nuevo = 1;
    int m_bloqueado = 0;
    int m_estatusInicial = 0;
    long m_idCliente = 0;
    double m_reciprocidadCalculada = 0;

    wxOwnerDrawnComboBox *m_producto = nullptr, *m_estatus = nullptr, *m_promotor = nullptr, *m_gestor = nullptr;
    wxOwnerDrawnComboBox *m_finalidad = nullptr, *m_condicionPago = nullptr;
    wxTextCtrl *m_noSolicitud = nullptr, *m_monto = nullptr, *m_noAmortizaciones = nullptr;
    wxTextCtrl *m_periodoDias = nullptr, *m_noPagosGracia = nullptr, *m_meses = nullptr, *m_diaPago = nullptr;
    wxTextCtrl *m_tasaNormal = nullptr, *m_tasaMoratorio = nullptr;
    wxCheckBox *m_quincenal = nullptr, *m_expedienteCompleto = nullptr;
    wxDatePickerCtrl *m_fecha = nullptr, *m_fechaEntrega = nullptr, *m_fechaVencimiento = nullptr;
    wxDatePickerCtrl* m_fechaPrimerPago = nullptr;

private:
    // The keys of the products "Producto:" offers, in its order.
    std::vector<std::string> m_productosListados;
};
