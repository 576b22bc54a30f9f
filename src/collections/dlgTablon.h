// dlgTablon: the editor of one notice of the notice board ("Tablón de avisos"): branch, collector, the
// notice's date and expiry, whether it is in force, and its text; saved through cTablon::Insert or
// cTablon::Update, keeping CatalogoTablon in step.
#pragma once
#include <cstdint>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "collections/GestorDialog.h"
#include "model/cTablon.h"

class dlgTablon : public GestorDialog
{
public:
    // tablon: a cleared notice (new flag set) for a new notice, or one loaded by cTablon::Load; clienteId the
    // client chosen in the notice board; tablonId the notice being edited (none for a new notice).
    dlgTablon(wxWindow* parent, const cTablon& tablon, long clienteId, int32_t tablonId);

    static constexpr int kTextLength = 2000; // characters the text field takes

    void OnGuardar(wxCommandEvent& event);
    void OnSucursal(wxCommandEvent& event);
    void OnGestor(wxCommandEvent& event);
    void OnFechaTablon(wxDateEvent& event);
    void OnFechaVigencia(wxDateEvent& event);

    const cTablon& Tablon() const { return m_tablon; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxDatePickerCtrl* FechaTablon() const { return m_fechaTablon; }
    wxDatePickerCtrl* FechaVigencia() const { return m_fechaVigencia; }
    wxCheckBox* Vigencia() const { return m_vigencia; }
    wxTextCtrl* Texto() const { return m_texto; }

private:
    void BuildControls();
    // A new notice: the login branch and user, today's dates, not in force, no text.
    void ShowNew() override;
    void ShowStored() override;
    // The controls into the notice, as the save takes them.
    void TakeControls();

    cTablon m_tablon;
    long m_clienteId;
    int32_t m_tablonId;

    wxOwnerDrawnComboBox* m_sucursal = nullptr;
    wxDatePickerCtrl* m_fechaTablon = nullptr;
    wxDatePickerCtrl* m_fechaVigencia = nullptr;
    wxCheckBox* m_vigencia = nullptr;
    wxTextCtrl* m_texto = nullptr;
    // A stored notice without an expiry: the picker shows a day it does not have (m_vigenciaMostrada), and
    // the save keeps it without one until the user picks a day.
    bool m_sinVigencia = false;
    wxDateTime m_vigenciaMostrada;
};
