// dlgDocumentos: "Check-List Documentación", the document checklist of the client at a row of the client
// list: which documents were delivered, by whom and when, and which have a scan stored.
#pragma once
#include <cstdint>
#include <wx/dialog.h>
#include <wx/grid.h>
#include "common/DocumentChecklist.h"
#include "model/cCliente.h"

class dlgDocumentos : public wxDialog
{
public:
    // row: a row of the client list, resolved through FindClienteByRow (clients/ClienteLookups.h); a row
    // that holds no client shows an empty checklist.
    dlgDocumentos(wxWindow* parent, int row);

    // The client's checklist from sdocumentoingreso; run once, by the constructor.
    void FillGrid();

    void OnCellLeftClick(wxGridEvent& event);
    void OnVerDocumento(wxCommandEvent& event);
    void OnCapturar(wxCommandEvent& event);
    void OnBorrar(wxCommandEvent& event);
    void OnAyuda(wxCommandEvent& event);

    DocumentChecklist& Checklist() { return m_checklist; }
    long ClienteID() const { return m_clienteId; }

private:
    void OnNuevo(wxCommandEvent& event);
    void OnGuardar(wxCommandEvent& event);
    void OnCellDoubleClick(wxGridEvent& event);

    cCliente m_cliente; // only its ClienteID is used: the client of the document last worked on
    long m_clienteId = 0;
    DocumentChecklist m_checklist;

    wxDECLARE_EVENT_TABLE();
};
