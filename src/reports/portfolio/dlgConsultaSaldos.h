// dlgConsultaSaldos: "Consulta de Saldos", the balance enquiry of a client or of a solidarity group: the loans
// and savings accounts with their balances, and for the loan clicked its schedule and the amounts due at a
// calculation date, with the statement of what it owes ("adeudo.pdf"); its tools and double clicks open the
// detail windows (guarantors, guaranteed loans, movement history, accruals, loan and account movements). It
// only reads the database.
#pragma once
#include "common/report/ReportGrid.h"
#include <cstdint>
#include <vector>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

class dlgConsultaSaldos : public wxDialog
{
public:
    explicit dlgConsultaSaldos(wxWindow* parent);

    enum {
        kBuscarCliente = 10008,
        kBuscarGrupo = 10009,
        kAdeudo = 10016,
        kAvales = 10005,
        kAvalados = 10006,
        kHistorico = 10007,
        kDevCaptacion = 10014,
        kDevPrestamo = 10017,
        kFecha = 10010,
        kPrestamosGrid = 10011,
        kCuentasGrid = 10012
    };

    // The client of the typed key, or of the key picked in the client search: its name, its loans and
    // accounts, then its notices in force.
    void OnSearchClient(wxCommandEvent& event);
    // The loans (by the key field's text) and the accounts with today's balances of CurrentClientId.
    void FillClientBalances();
    // The group of the typed id, or the group of the client picked in the client search: group mode, its
    // loans and its members' accounts.
    void OnSearchGroup(wxCommandEvent& event);
    // The loans and the members' accounts with today's balances of CurrentGroupId.
    void FillGroupBalances();
    // A loan row: its schedule, and the amounts due today (for a group, the band emptied: there is no group
    // calculation).
    void OnLoanRowClick(wxGridEvent& event);
    // The amounts due of the selected loan at the date picked.
    void OnCalculationDateChanged(wxDateEvent& event);
    // "Adeudo  ": the statement of what the selected loan owes, "adeudo.pdf".
    void OnPrintAdeudo(wxCommandEvent& event);
    // An account row selects its contract.
    void OnAccountRowClick(wxGridEvent& event);
    // The detail windows: a loan's movements (the group loan's in group mode), an account's movements, the
    // selected loan's guarantors, the loans the client guarantees, the client's movement history, the
    // selected contract's and the selected loan's accruals. In group mode all but the loan's movements
    // answer "Seleccione el cliente".
    void OnLoanRowDoubleClick(wxGridEvent& event);
    void OnAccountRowDoubleClick(wxGridEvent& event);
    void OnAvales(wxCommandEvent& event);
    void OnAvalados(wxCommandEvent& event);
    void OnHistorico(wxCommandEvent& event);
    void OnDevengamientoCaptacion(wxCommandEvent& event);
    void OnDevengamientoPrestamo(wxCommandEvent& event);
    void OnKeyDownBalance(wxKeyEvent& event);

    wxTextCtrl* ClientKey() const { return m_clave; }
    wxTextCtrl* ClientName() const { return m_nombre; }
    wxTextCtrl* GroupKey() const { return m_grupo; }
    wxTextCtrl* GroupName() const { return m_nombreGrupo; }
    wxToolBar* ToolBar() const { return m_toolbar; }
    wxGrid* LoansGrid() const { return m_prestamos; }
    wxGrid* AccountsGrid() const { return m_cuentas; }
    wxGrid* ScheduleGrid() const { return m_amortizaciones; }
    wxDatePickerCtrl* CalculationDate() const { return m_fecha; }
    // The amounts band: "Saldo Venc.:", "  Interés:", "  Moratorio:", "  IVA:", "  Total Pago:", "Dias:".
    wxTextCtrl* AmountField(int i) const { return m_importes[i]; }
    int SelectedLoanRow() const { return m_selectedLoanRow; }

    int CurrentClientId = 0;
    int CurrentGroupId = 0;
    int GroupMode = 0;
    int SelectedRow = -1;
    int SelectedLoanId = 0;
    int SelectedGroupLoanId = 0;
    int SelectedContractId = 0;

private:
    void BuildSearchBand(wxSizer* top);
    void BuildToolBar(wxSizer* top);
    void BuildAmountsBand(wxSizer* top);
    // The client of a key: its name, balances and notices. A failed lookup shows the server's message.
    enum class Lookup { Found, NotFound, Failed };
    Lookup ShowClient(const wxString& key);
    void ClearSelections();
    // Empties the six fields of the amounts band.
    void ClearAmounts();
    // Empties the loans, accounts and schedule grids (rows of a client or a group no longer shown).
    void ForgetClientRows();
    // True (after "Seleccione el cliente") in group mode.
    bool RefusedInGroupMode() const;
    // The client-only tools: true (after the log line and the client's id) when a client is shown; else the
    // refusal of group mode or "Seleccione el cliente".
    bool ClientChosen(const char* log) const;
    // Replaces a grid's rows with those of a command; a failed command shows the server's message and
    // leaves the grid empty.
    void FillGrid(wxGrid* grid, const std::vector<ReportColumn>& columns, const std::string& command);
    // Row 0 of scalculoabonod for the loan at that date ("yyyy-mm-dd") into the amounts band.
    void ShowAmountsDue(int32_t prestamoId, const char* fecha);
    int32_t LoanIdAt(int row) const;

    wxTextCtrl* m_clave = nullptr;
    wxTextCtrl* m_nombre = nullptr;
    wxTextCtrl* m_grupo = nullptr;
    wxTextCtrl* m_nombreGrupo = nullptr;
    wxToolBar* m_toolbar = nullptr;
    wxGrid* m_prestamos = nullptr;
    wxGrid* m_cuentas = nullptr;
    wxGrid* m_amortizaciones = nullptr;
    wxDatePickerCtrl* m_fecha = nullptr;
    wxTextCtrl* m_importes[6] = {};
    std::vector<ReportColumn> m_columnasPrestamos, m_columnasCuentas, m_columnasAmortizacion;
    // The loans-grid row whose loan the amounts band shows; an accounts-grid click leaves it.
    int m_selectedLoanRow = -1;
    bool m_settingDate = false;

    wxDECLARE_EVENT_TABLE();
};
