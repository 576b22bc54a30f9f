// dlgPrestamo: "Prestamo individual", the application of one client's loan: client, product, dates,
// status, numbers, terms, ratings, financier's references and remarks over a notebook, saved through
// cPrestamo with the guarantors, guarantees and tranches of the loan's edit buffers.
#pragma once
#include <string>
#include <vector>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>
#include "loans/SolicitudPrestamoDialog.h"

class dlgPrestamo : public SolicitudPrestamoDialog
{
public:
    // prestamoID -1 captures a new loan; ministraciones is the tranche count the window works with (above 1
    // it shows the "Ministraciones:" row).
    dlgPrestamo(wxWindow* parent, long prestamoID, int ministraciones);
    ~dlgPrestamo() override;

    // A loan id that reads no loan: says "El préstamo no existe" and returns wxID_CANCEL without opening.
    int ShowModal() override;
    // True when the window was opened for a loan id that reads no loan.
    bool PrestamoInexistente() const { return m_inexistente; }

    // The event table's handlers.
    void OnGuardar(wxCommandEvent& event);
    void OnFechaEntrega(wxDateEvent& event);
    void OnCeldaCambiada(wxGridEvent& event);
    void OnNoAmortizaciones(wxCommandEvent& event);
    void OnPeriodoDias(wxCommandEvent& event);
    void OnMeses(wxCommandEvent& event);
    void OnDiaPago(wxCommandEvent& event);
    void OnMonto(wxCommandEvent& event);
    void OnQuincenal(wxCommandEvent& event);
    void OnClickDerechoCelda(wxGridEvent& event);
    void OnBuscar(wxCommandEvent& event);
    // The guarantors' and guarantees' pages: their tools, the grids' clicks, and the tranches.
    void OnNuevoAval(wxCommandEvent& event);
    void OnEditarAval(wxCommandEvent& event);
    void OnEliminarAval(wxCommandEvent& event);
    void OnNuevaGarantia(wxCommandEvent& event);
    void OnEditarGarantia(wxCommandEvent& event);
    void OnEliminarGarantia(wxCommandEvent& event);
    void OnClickCelda(wxGridEvent& event);
    void OnDobleClickCelda(wxGridEvent& event);
    void OnMinistraciones(wxCommandEvent& event);

    // The grids rebuilt from PrestamoAvales and PrestamoGarantias: one row per line not removed, in key
    // order; each row remembers its line's key, and the grid's selection is forgotten.
    void FillAvales();
    void FillGarantias();
    // The key of a guarantor's client id into ClaveClienteAval ("" when none).
    void FindClaveCliente(long clienteID);

    // The lookups the database answers; each resets its working value first, so a lookup without an answer
    // leaves 0.
    void LoadCiclo(long clienteID);
    void LoadCalificacionScoring(long clienteID);
    void LoadCalificacionBuro(long clienteID);

    // State and controls, for the guarantor and guarantee pages and for tests.
    int CicloCliente() const { return m_cicloCliente; }
    int ScoringCliente() const { return m_scoringCliente; }
    int BuroCliente() const { return m_buroCliente; }
    int Ministraciones() const { return m_ministraciones; }
    const std::string& ClaveClienteAval() const { return m_claveClienteAval; }
    // The selected row of each grid, -1 for none.
    int RenglonAval() const { return m_renglonAval; }
    int RenglonGarantia() const { return m_renglonGarantia; }

    wxNotebook* Notebook() const { return m_notebook; }
    wxGrid* AvalesGrid() const { return m_avales; }
    wxGrid* GarantiasGrid() const { return m_garantias; }
    wxToolBar* AvalesToolBar() const { return m_avalesTools; }
    wxToolBar* GarantiasToolBar() const { return m_garantiasTools; }
    wxToolBar* MinistracionesToolBar() const { return m_ministracionesTool; }
    wxTextCtrl* Clave() const { return m_clave; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* NoPrestamo() const { return m_noPrestamo; }
    wxTextCtrl* Ciclo() const { return m_ciclo; }
    wxTextCtrl* Reciprocidad() const { return m_reciprocidad; }
    wxTextCtrl* Destino() const { return m_destino; }
    wxTextCtrl* NoMinistraciones() const { return m_noMinistraciones; } // nullptr without the row
    wxTextCtrl* CalificacionBuro() const { return m_calificacionBuro; }
    wxTextCtrl* CalificacionScoring() const { return m_calificacionScoring; }
    wxTextCtrl* ClienteFinanciera() const { return m_clienteFinanciera; }
    wxTextCtrl* LineaFinanciera() const { return m_lineaFinanciera; }
    wxTextCtrl* DisposicionFinanciera() const { return m_disposicionFinanciera; }
    wxTextCtrl* ContratoFinanciera() const { return m_contratoFinanciera; }
    wxTextCtrl* Observaciones() const { return m_observaciones; }

private:
    int32_t SucursalDelProducto() override;
    wxTextCtrl* NumeroPrestamoField() const override { return m_noPrestamo; }
    void MuestraProducto() override;

    void BuildEncabezado(wxSizer* top);
    void BuildDatosCredito(wxWindow* book);
    void BuildEstadisticos(wxWindow* book);
    wxGrid* BuildLineas(wxWindow* book, int nuevo, int editar, int eliminar, const wxString& titulo,
                        const char* const* columnas, const int* anchos, int count, wxToolBar*& tools);
    void BuildAdicionales(wxWindow* book);
    void BuildObservaciones(wxWindow* book);
    void FillEstatus();
    void ShowPrestamo();
    void Lock();
    void InstallAccelerators();
    // The reciprocity of the amount typed, the key of the client found and the loan's product, into its box.
    // A failed lookup leaves the box as it was and the figure to be worked out again by the save.
    void ShowReciprocidad();
    void ShowRatings();
    // No client: no cycle, scoring or bureau rating either.
    void ClearRatings();
    void TakeControls();
    // The key of the line a grid row shows, or -1 when the row shows none.
    static int32_t LineOfRow(const wxGrid* grid, int row, const std::vector<int32_t>& keys);
    int32_t LineToEdit(const wxGrid* grid, int row, const std::vector<int32_t>& keys, const char* echo);
    // The line editors over the loan (key -1 a new line), then the grid rebuilt, saved or not.
    void EditAval(int32_t key);
    void EditGarantia(int32_t key);
    // Removing the line of the selected row, after its echoes and "Eliminar Partida ?": the line's key, or
    // -1 when there is no row, it shows nothing ("Seleccione el registro") or the answer is not Yes.
    int32_t LineToRemove(const wxGrid* grid, int row, const std::vector<int32_t>& keys);
    wxDECLARE_EVENT_TABLE();

    wxNotebook* m_notebook = nullptr;
    wxGrid* m_avales = nullptr;
    wxGrid* m_garantias = nullptr;
    wxToolBar* m_avalesTools = nullptr;
    wxToolBar* m_garantiasTools = nullptr;
    wxToolBar* m_ministracionesTool = nullptr;
    wxTextCtrl *m_clave = nullptr, *m_nombre = nullptr, *m_noPrestamo = nullptr, *m_ciclo = nullptr;
    wxTextCtrl *m_reciprocidad = nullptr, *m_calificacionBuro = nullptr, *m_calificacionScoring = nullptr;
    wxTextCtrl *m_clienteFinanciera = nullptr, *m_lineaFinanciera = nullptr, *m_disposicionFinanciera = nullptr;
    wxTextCtrl *m_contratoFinanciera = nullptr, *m_destino = nullptr, *m_observaciones = nullptr;
    wxTextCtrl* m_noMinistraciones = nullptr;

    bool m_reciprocidadPendiente = false; // the last lookup failed: the box holds an earlier amount's figure
    int m_cicloCliente = 0;
    int m_scoringCliente = 0;
    int m_buroCliente = 0;
    std::string m_claveClienteAval;
    // The key m_idCliente was found by (the stored loan's client's): a key typed since names no client yet.
    wxString m_claveBuscada;
    int m_renglonAval = -1;
    int m_renglonGarantia = -1;
    std::vector<int32_t> m_avalKeys;     // the key of each guarantors' row
    std::vector<int32_t> m_garantiaKeys; // the key of each guarantees' row
    int m_ministraciones = 1;
    bool m_inexistente = false;
    bool m_loadFailed = false; // the loan could not be read: the server's message was shown
};
