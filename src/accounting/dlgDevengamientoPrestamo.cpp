// dlgDevengamientoPrestamo on sdevengamientoprestamo and devengaprestamo, composed on the shared report frame.
#include "accounting/dlgDevengamientoPrestamo.h"
#include <cstdlib>
#include <memory>
#include <wx/progdlg.h>
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "common/Text.h"

using namespace devengamiento;

// Lists the loans with the interest accrued between two dates and runs the accrual process over
// them. The constructor gives the report frame its date filters, columns, query and CSV texts,
// then fills the list once. OnGuardar works from the grid and not from the dates: it reads each
// loan's id from the zero-width column 0, so dates changed without a new fill do not alter what is
// processed. A run without failures ends by filling the list again.
dlgDevengamientoPrestamo::dlgDevengamientoPrestamo(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Devengamiento de prestamos", wxDefaultPosition, wxDefaultSize, kReportDialogStyle),
      m_report(this, FrameLayout(kAyudaPrestamo, true))
{
    m_report.AddLabel("     Fecha:");
    m_desde = m_report.AddDatePicker(kFecha);
    m_report.AddLabel("     A:");
    m_hasta = m_report.AddDatePicker(kFechaFinal);
    m_report.AddBlank();
    // The loan's id stays out of sight: the process reads it back.
    m_report.SetColumns({{wxEmptyString, 0},
                         {"Inicio", 100},
                         {"Fin", 100},
                         {"Clave", 100},
                         {"Nombre", 250},
                         {"NoCredito", 100},
                         {"Producto", 70},
                         {"Tasa", 70},
                         {"Otorgamiento", 100},
                         {"Vencimiento", 100},
                         {"Dias de Mora", 100},
                         {"Saldo Vigente", 100},
                         {"Saldo Vencido", 100},
                         {"Devengado", 100},
                         {"Int. Dev. Vigente", 100},
                         {"Int. Dev. Vencido", 100},
                         {"Int. Ctas. Orden", 100}});
    m_report.SetQuery([this] {
        // Built inside the lambda, so the dates are those in the pickers when the query is asked
        // for, not those at construction.
        return FormatCommand("select * from sdevengamientoprestamo('%s','%s');", ReportDate(m_desde).Texto,
                             ReportDate(m_hasta).Texto);
    });
    m_report.SetCsv("devengamientoprestamo.csv",
                    "ID|INICIO|FIN|CLAVE|NOMBRE|NO. CREDITPRODUCTO|TASA|CLASIFICACION|INICIO|VENCIMIENTO|DIAS|"
                    "SALDO VIGENTE|SALDO VENCIDO|DEVENGADO|INT. DEVENGADO VIGNTE|INT. DEVENGADO VENCIDO|"
                    "INT. DEVENGADO CTAS. DE ORDEN");
    AddGuardarTool(m_report, [this] { OnGuardar(); });
    m_report.Finish();
    m_report.Fill(); // opens listing today's accrual
}

void dlgDevengamientoPrestamo::OnGuardar()
{
    LogLine("Procesando Devengamiento");
    if (!AskPregunta("Procesar devengamiento ?")) return;
    wxGrid* grid = m_report.Grid();
    const int rows = grid->GetNumberRows();
    // No progress window over an empty list.
    std::unique_ptr<wxProgressDialog> progress;
    if (rows > 0)
        progress = std::make_unique<wxProgressDialog>(
            "Procesando", "Devengando ...", rows, this,
            wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
    for (int i = 0; i < grid->GetNumberRows(); ++i) {
        const std::string cell = ToLatin1CString(grid->GetCellValue(i, 0));
        // strtol gives 0 for an empty cell or one that does not start with a number, so such a row
        // is passed over before a transaction is opened.
        const long prestamoId = std::strtol(cell.c_str(), nullptr, 10);
        if (prestamoId <= 0) continue;
        // With 20 rows the values run from 0 to 19 and stay below the maximum of 20; on reaching
        // it, a wxProgressDialog without wxPD_AUTO_HIDE would wait for the user to close it.
        if (progress) progress->Update(i);
        // Keeps the message beyond the catch block, where the exception object is gone, so that
        // the clean-up can come before the error box.
        std::string failure;
        try {
            BeginTransaction();
            LogLine("Procesando " + cell);
            RunCommand(FormatCommand("select * from devengaprestamo(%li);", prestamoId), Echo::Bare);
            SetSessionResult(nullptr);
            CommitTransaction();
            // A committed loan goes straight to the next row; the code after the catch block is
            // for failures alone.
            continue;
        } catch (const ZelvoError& e) {
            failure = e.Text();
        }
        // The loans before this one stay accrued; this one is undone and the rest are not processed.
        progress.reset();
        // Comes before the error box, so the transaction is not held open while the box waits for
        // the user.
        RollbackTransaction();
        ShowErrorBox(failure);
        return;
    }
    // Not reached after a failed loan: the list then still shows the figures from before the run.
    m_report.Fill();
    ShowRegistroExitoso("Mensaje");
}
