// dlgClienteMoral: "Expediente persona moral", the file of a legal person: the company's name, RFC, activity and
// date of incorporation, its legal representative, its address (address block), the statistics and remarks,
// kept in the same record as a natural person's file; the client's notices in force when it opens; F10 saves.
#pragma once
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "clients/ExpedienteDialog.h"

class dlgClienteMoral : public ExpedienteDialog
{
public:
    // row: a row of the client list (FindClienteByRow), -1 for a new file.
    dlgClienteMoral(wxWindow* parent, int row);
    ~dlgClienteMoral() override;

    void OnPromotor(wxCommandEvent& event);
    void OnEstatus(wxCommandEvent& event);
    void OnActividadGiro(wxCommandEvent& event);
    void OnFechaConstitucion(wxDateEvent& event);

    // "    Generales": the company; the names and keys are its legal representative's.
    wxTextCtrl* RazonSocial() const { return m_razonSocial; }
    wxOwnerDrawnComboBox* ActividadGiro() const { return m_actividadGiro; }
    wxDatePickerCtrl* FechaConstitucion() const { return m_fechaConstitucion; }
    // "Domicilio".
    wxTextCtrl* Telefono() const { return m_telefono; }

private:
    void BuildLayout();
    wxWindow* BuildGenerales(wxWindow* book);
    wxWindow* BuildDomicilio(wxWindow* book);
    wxWindow* BuildEstadisticos(wxWindow* book);
    void ShowStoredClient() override;
    void CopyFields() override;

    wxTextCtrl* m_razonSocial = nullptr;
    wxOwnerDrawnComboBox* m_actividadGiro = nullptr;
    wxDatePickerCtrl* m_fechaConstitucion = nullptr;
    wxTextCtrl* m_telefono = nullptr;

    wxDECLARE_EVENT_TABLE();
};
