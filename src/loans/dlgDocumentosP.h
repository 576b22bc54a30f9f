// dlgDocumentosP: "Check-List Documentación" of a loan: which of the loan's documents were delivered, by whom
// and when, and which have a scan stored; the scans are viewed, stored and deleted from here.
#pragma once
#include <wx/dialog.h>
#include <wx/grid.h>
#include "common/DocumentChecklist.h"
#include "model/cPrestamo.h"

class dlgDocumentosP : public wxDialog
{
public:
    dlgDocumentosP(wxWindow* parent, long prestamoID);

    // The loan's checklist from sdocumentoprestamo; run once, by the constructor.
    void FillGrid();

    void OnClickCelda(wxGridEvent& event);
    void OnVisualizar(wxCommandEvent& event);
    void OnCapturar(wxCommandEvent& event);
    void OnBorrar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    DocumentChecklist& Checklist() { return m_checklist; }
    // The loan listed, then the loan of the document last viewed, stored or deleted.
    long PrestamoID() const { return m_prestamoId; }

private:
    void OnNuevo(wxCommandEvent& event);
    void OnGuardar(wxCommandEvent& event);
    void OnDobleClickCelda(wxGridEvent& event);

    long m_prestamoId = 0;
    cPrestamo m_prestamo; // only carries the loan id of the document worked on; never loaded or saved
    DocumentChecklist m_checklist;

    wxDECLARE_EVENT_TABLE();
};
