// dlgSimuladorProductosGrid: the "Simulador de productos" window. A promoter shows a prospect what a loan
// product ("Colocación": its repayment schedule, fsimuladorprestamo) or a savings product ("Captación": its
// interest, fsimuladorcaptacion) would give; nothing is stored. Each schedule prints with its header lines
// ("simuladorprestamo.pdf", "simuladorcaptacion.pdf") and exports as CSV.
#pragma once
#include <optional>
#include <string>
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/report/ReportGrid.h"
#include "common/report/ReportRowStore.h"

class dlgSimuladorProductosGrid : public wxDialog
{
public:
    explicit dlgSimuladorProductosGrid(wxWindow* parent);
    ~dlgSimuladorProductosGrid() override;

    // The simulations: the schedule of the inputs into the grid and its row list; a refused one shows the
    // server's message and leaves both empty.
    void SimulateLoan();
    void SimulateSavings();
    // "Fecha de Primer Pago:" = "Fecha de Entrega:" + "     Periodo Días:".
    void RecomputeFirstPaymentDate();
    // The header lines of the printouts from the inputs as they stand (row 0 of the header function; empty
    // values and 0 when it gives none).
    void LoadLoanSimulationHeader();
    void LoadSavingsSimulationHeader();
    // The printouts and exports of the last simulations.
    void PrintLoanSimulation();
    void PrintSavingsSimulation();
    void ExportLoanSimulationCsv();
    void ExportSavingsSimulationCsv();

    const ReportRowStore& LoanScheduleRows() const { return m_loanRows; }
    const ReportRowStore& SavingsScheduleRows() const { return m_savingsRows; }
    const ReportRowStore& LoanHeaderRows() const { return m_loanHeader; }
    const ReportRowStore& SavingsHeaderRows() const { return m_savingsHeader; }

    wxOwnerDrawnComboBox* Sucursal() const { return m_sucursal; }
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxTextCtrl* Nombre() const { return m_nombre; }
    wxTextCtrl* Monto() const { return m_monto; }
    wxNotebook* Paginas() const { return m_paginas; }
    wxOwnerDrawnComboBox* TipoPrestamo() const { return m_tipoPrestamo; }
    wxOwnerDrawnComboBox* CondicionPago() const { return m_condicion; }
    wxTextCtrl* Amortizaciones() const { return m_amortizaciones; }
    wxTextCtrl* PeriodoDias() const { return m_periodo; }
    wxDatePickerCtrl* FechaEntrega() const { return m_entrega; }
    wxDatePickerCtrl* FechaPrimerPago() const { return m_primerPago; }
    wxTextCtrl* TasaNormal() const { return m_tasa; }
    wxOwnerDrawnComboBox* TipoMovimiento() const { return m_tipoMovimiento; }
    wxTextCtrl* Plazo() const { return m_plazo; }
    wxDatePickerCtrl* FechaDeposito() const { return m_deposito; }
    wxGrid* LoanGrid() const { return m_loanGrid; }
    wxGrid* SavingsGrid() const { return m_savingsGrid; }

private:
    wxWindow* BuildLoanPage();
    wxWindow* BuildSavingsPage();
    // Runs a simulation into its grid and rows; false (after the server's message, the rows emptied) when it is
    // refused.
    bool Simulate(const std::string& call, wxGrid* grid, ReportRowStore& rows, const std::vector<ReportColumn>& columns);
    // The inputs a schedule depends on, as the fields read now.
    struct LoanInputs
    {
        wxString producto;
        double monto = 0, tasa = 0;
        int32_t pagos = 0, periodo = 0;
        std::string entrega;
    };
    struct SavingsInputs
    {
        wxString producto;
        double monto = 0;
        int32_t dias = 0;
        std::string fecha;
    };
    LoanInputs CurrentLoanInputs() const;
    SavingsInputs CurrentSavingsInputs() const;
    // The header calls for a schedule's inputs, with the prospect's name and the promoter as the fields read now.
    std::string LoanHeaderCall(const LoanInputs& in) const;
    std::string SavingsHeaderCall(const SavingsInputs& in) const;
    int32_t BranchId() const;
    void OnProducto(wxCommandEvent& event);
    void OnNumero(wxCommandEvent& event);
    void OnEntrega(wxDateEvent& event);

    wxOwnerDrawnComboBox* m_sucursal;
    wxOwnerDrawnComboBox* m_promotor;
    wxTextCtrl* m_nombre;
    wxTextCtrl* m_monto;
    wxNotebook* m_paginas;
    wxOwnerDrawnComboBox* m_tipoPrestamo = nullptr;
    wxOwnerDrawnComboBox* m_condicion = nullptr;
    wxTextCtrl* m_amortizaciones = nullptr;
    wxTextCtrl* m_periodo = nullptr;
    wxDatePickerCtrl* m_entrega = nullptr;
    wxDatePickerCtrl* m_primerPago = nullptr;
    wxTextCtrl* m_tasa = nullptr;
    double m_tasaProducto = 0; // the loan product's rate "Tasa Normal:" was filled with
    wxGrid* m_loanGrid = nullptr;
    wxOwnerDrawnComboBox* m_tipoMovimiento = nullptr;
    wxTextCtrl* m_plazo = nullptr;
    wxDatePickerCtrl* m_deposito = nullptr;
    wxGrid* m_savingsGrid = nullptr;

    std::vector<ReportColumn> m_loanColumns, m_savingsColumns;
    ReportRowStore m_loanRows, m_savingsRows, m_loanHeader, m_savingsHeader;
    // The inputs of the schedule shown, for its printed header (none before a simulation or after a refused one:
    // the fields as they read then).
    std::optional<LoanInputs> m_loanInputs;
    std::optional<SavingsInputs> m_savingsInputs;
    ReportRowStore m_spare; // rows of an earlier simulation, whose texts the next one writes over
};
