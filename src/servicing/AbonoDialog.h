// AbonoDialog: what the cash desk's loan payment windows (individual, group, employer) are alike in: the cash
// transaction's client, key and date, the work record, the payment grid with its totals, the amount F5 spreads
// and the spread itself. Each window keeps its own class, ids, event table, boxes, fills and save.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include "common/cFecha.h"
#include "model/cAbonoPrestamo.h"
#include "servicing/PagoGrid.h"

class AbonoDialog : public wxDialog
{
public:
    // F5: the amount typed spread over the rows, up to the last fill's Pago sum.
    void OnDistribuir(wxCommandEvent& event);
    // After every edit: the rows' TOTAL and the totals.
    void OnCellChange(wxGridEvent& event);

    wxGrid* Grid() const { return m_pagos->Grid(); }
    wxTextCtrl* AbonoField() const { return m_abono; }
    double GetTotalPago() const { return TotalPago; }

    long ClienteID;
    char Clave[24];
    cFecha Fecha;
    cAbonoPrestamo AbonoPrestamo;
    double TotalPago = 0; // the Pago sum of the last fill; F5 refuses more

protected:
    // The window's frame (resizable), the constructor's arguments kept and the key echoed.
    AbonoDialog(wxWindow* parent, const wxString& title, long clienteID, const wxString& clave, cFecha fecha);

    // Below the window's own boxes: the payment grid at its size and the totals row (one field per width),
    // then the keys, and the window fitted and centred.
    void AddPagos(wxSizer* top, const wxSize& size, const std::vector<ColumnaPago>& columnas,
                  const std::vector<int>& totales, const wxSizerFlags& totalesFlags);
    // A fill with the command given: the rows, and TotalPago.
    void Llena(const std::string& command) { TotalPago = m_pagos->Llena(command); }
    // F10: the paid rows queued; the window closes with 1 when they were.
    void Encola(const ReglaPago& regla, const std::string& concepto, bool echoDeposito);

    wxTextCtrl* m_abono = nullptr;
    std::unique_ptr<PagoGrid> m_pagos;
};
