// dlgGestion: the editor of one collection action ("Gestion de cobranza"): the collector, the date, the client's
// loan in force, the event, the text and result and the date the action stays in force until; saved through
// cGestion::Insert or cGestion::Update.
#pragma once
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "collections/GestorDialog.h"
#include "model/cGestion.h"

class dlgGestion : public GestorDialog
{
public:
    // gestion: a cleared action (new flag set) for a new action, or one loaded by cGestion::Load; clienteId the
    // client whose loans are offered; gestionId the action edited (ignored for a new one).
    dlgGestion(wxWindow* parent, long clienteId, long gestionId, cGestion gestion);

    // Characters the two texts take: the record's widths.
    static constexpr int kTextoLength = 255;
    static constexpr int kResultadoLength = 257;

    void OnGuardar(wxCommandEvent& event);
    void OnGestor(wxCommandEvent& event);
    void OnPrestamo(wxCommandEvent& event);
    void OnEvento(wxCommandEvent& event);
    void OnFechaGestion(wxDateEvent& event);

    const cGestion& Gestion() const { return m_gestion; }
    long PrestamoID() const { return m_prestamoId; }
    wxOwnerDrawnComboBox* Prestamo() const { return m_prestamo; }
    wxOwnerDrawnComboBox* Evento() const { return m_evento; }
    wxDatePickerCtrl* FechaGestion() const { return m_fechaGestion; }
    wxDatePickerCtrl* FechaVigencia() const { return m_fechaVigencia; }
    wxTextCtrl* Texto() const { return m_texto; }
    wxTextCtrl* Resultado() const { return m_resultado; }

private:
    void BuildControls();
    // One entry per loan of sprestamosvigentes in the session result: the number, a blank and the balance.
    wxString LoanEntry(int row) const;
    wxArrayString LoanEntries();
    // A new action: the logged-in user as collector, today's dates, no loan, event or texts.
    void ShowNew() override;
    void ShowStored() override;
    // The controls into the action, as the save takes them.
    void TakeControls();

    cGestion m_gestion;
    long m_clienteId;
    long m_gestionId;
    long m_prestamoId = 0;

    wxOwnerDrawnComboBox* m_prestamo = nullptr;
    wxOwnerDrawnComboBox* m_evento = nullptr;
    wxDatePickerCtrl* m_fechaGestion = nullptr;
    wxDatePickerCtrl* m_fechaVigencia = nullptr;
    wxTextCtrl* m_texto = nullptr;
    wxTextCtrl* m_resultado = nullptr;
};
