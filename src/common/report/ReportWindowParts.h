// ReportWindowParts: the members and accessors that report windows of one kind all declare, held as a second
// base beside wxDialog. wxDialog stays the first base, so the event tables and the windows' own members work
// as before; the frame is still built after the dialog and freed before it.
#pragma once
#include <cstdint>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/cFecha.h"
#include "common/Text.h"
#include "common/report/FormReport.h"
#include "common/report/ReportDialogFrame.h"
#include "common/report/ReportFilters.h"

// The numbered-id layout with F1 sending helpId to open helpTopic, over a grid of gridSize.
inline ReportFrameLayout HelpReportLayout(int helpId, int helpTopic, const wxSize& gridSize)
{
    ReportFrameLayout layout;
    layout.helpId = helpId;
    layout.helpTopic = helpTopic;
    layout.gridSize = gridSize;
    return layout;
}

// A window on the report frame, whose branch choice is the frame's.
class ReportWindowParts
{
public:
    ReportDialogFrame& Report() { return m_report; }
    wxOwnerDrawnComboBox* Sucursal() const { return m_report.BranchChoice(); }

protected:
    ReportWindowParts(wxDialog* dialog, const ReportFrameLayout& layout) : m_report(dialog, layout) {}

    ReportDialogFrame m_report;
};

// A month's report: the branch, "Ejercicio" and "Periodo" row.
class MonthReportParts : public ReportWindowParts
{
public:
    wxTextCtrl* Ejercicio() const { return m_ejercicio; }
    wxTextCtrl* Periodo() const { return m_periodo; }

protected:
    using ReportWindowParts::ReportWindowParts;

    // The year and period as the fields read now, kept by a window as it builds its refresh's query: what it
    // opens from a row (an account's ledger) is then of the rows' month, whatever the fields read since.
    void KeepRefreshMonth()
    {
        m_refreshEjercicio = ReportNumber(m_ejercicio->GetValue());
        m_refreshPeriodo = ReportNumber(m_periodo->GetValue());
    }

    wxTextCtrl* m_ejercicio = nullptr;
    wxTextCtrl* m_periodo = nullptr;
    int32_t m_refreshEjercicio = 0, m_refreshPeriodo = 0;
};

// A report of a period: the branch and the initial and final dates.
class PeriodReportParts : public ReportWindowParts
{
public:
    wxDatePickerCtrl* FechaInicial() const { return m_inicial; }
    wxDatePickerCtrl* FechaFinal() const { return m_final; }

protected:
    using ReportWindowParts::ReportWindowParts;

    // "<what>dd/mm/yyyy AL dd/mm/yyyy - <branch>", the dates as the pickers show them now; what ends in its
    // report's "DEL " (some reports put two blanks after it).
    wxString DateRangeTitle(const wxString& what) const
    {
        return PeriodReportTitle(what, m_inicial, m_final, Sucursal());
    }

    wxDatePickerCtrl* m_inicial = nullptr;
    wxDatePickerCtrl* m_final = nullptr;
};

// A report at one date: the branch and the date.
class DateReportParts : public ReportWindowParts
{
public:
    wxDatePickerCtrl* Fecha() const { return m_fecha; }

protected:
    using ReportWindowParts::ReportWindowParts;

    // "<what> AL dd/mm/yyyy - <branch>", the date as the picker shows it now.
    wxString DateTitle(const wxString& what) const
    {
        return what + " AL " + FromLatin1(DisplayDate(ReportDate(m_fecha))) + " - " + Sucursal()->GetValue();
    }

    wxDatePickerCtrl* m_fecha = nullptr;
};

// The range of client keys a listing is narrowed by (ReportDialogFrame::AddClientKeyRange).
class ClientKeyRangeParts
{
public:
    wxTextCtrl* ClaveDesde() const { return m_claveDesde; }
    wxTextCtrl* ClaveHasta() const { return m_claveHasta; }

protected:
    wxTextCtrl* m_claveDesde = nullptr;
    wxTextCtrl* m_claveHasta = nullptr;
    long m_clienteId = 0; // what the key lookups find; the report reads the keys as typed
};

// A listing of the contracts (loans, investments) of a period, narrowed by a range of client keys, the
// promoter, the product and the status.
class ContractReportParts : public PeriodReportParts, public ClientKeyRangeParts
{
public:
    wxOwnerDrawnComboBox* Promotor() const { return m_promotor; }
    wxOwnerDrawnComboBox* Producto() const { return m_producto; }
    wxOwnerDrawnComboBox* Estatus() const { return m_estatus; }

protected:
    using PeriodReportParts::PeriodReportParts;

    wxOwnerDrawnComboBox* m_promotor = nullptr;
    wxOwnerDrawnComboBox* m_producto = nullptr;
    wxOwnerDrawnComboBox* m_estatus = nullptr;
};

// A form report (FormReport.h): its parameter box and the branch its last PDF ran on.
class FormReportParts
{
public:
    const FormReportControls& Controls() const { return m_controls; }
    int32_t SucursalID() const { return m_sucursalId; }

protected:
    FormReportControls m_controls;
    int32_t m_sucursalId = 0;
};
