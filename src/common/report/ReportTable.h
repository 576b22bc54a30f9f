// The table of a report window that lists on wxAdvTable instead of a grid (ReportFrameLayout::advTable):
// the report's columns as header cells (a width of -1 hides a column), check-box columns the user ticks and
// every other cell read-only, showing the texts of the row store as a report function's result filled it.
#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <libpq-fe.h>
#include <wx/gdicmn.h>
#include <wx/window.h>
#include "common/report/ReportGrid.h"
#include "common/report/ReportRowStore.h"
#include "widgets/advtable/wxAdvTable.h"

// The table's model: the row store itself, so that a fill of tens of thousands of rows formats each text
// once and keeps it once; or, for a window that keeps the refresh's result, that result, each text made as
// the table asks for it. What the user changes in the table (a tick) is kept beside them, so the store goes
// on holding the texts of the fill for the exports.
class ReportTableModel : public wxAdvTableDataModel
{
public:
    ReportTableModel(const ReportRowStore* store, std::vector<int> types);

    // Shows a result's rows in place of the store's, made as the columns say (nullptr: the store again). The
    // result outlives its showing.
    void SetResult(const PGresult* result, const std::vector<ReportColumn>* columns);

    wxString GetValue(int row, int col) override;
    bool SetValue(int row, int col, const wxString& value) override;
    int GetCellType(int row, int col) override;
    bool IsEditable(int row, int col) override { return true; } // only the check boxes have an editor
    wxAdvCellAttribute* GetAttribute(int row, int col) override { return nullptr; }

    int GetRowCount() const;
    // Forgets the user's changes (a new fill).
    void ForgetChanges() { m_changes.clear(); }
    // Called with the model row and column once a change is stored (a tick the totals follow, say).
    void SetAfterChange(std::function<void(int row, int col)> afterChange) { m_afterChange = std::move(afterChange); }
    // The store (and the result) are going away before the table.
    void Detach()
    {
        m_store = nullptr;
        m_result = nullptr;
    }

private:
    bool HasCell(int row, int col) const;

    const ReportRowStore* m_store;
    const PGresult* m_result = nullptr;
    const std::vector<ReportColumn>* m_columns = nullptr; // how the result's texts are made
    std::vector<int> m_types; // per column
    std::map<std::pair<int, int>, wxString> m_changes;
    std::function<void(int, int)> m_afterChange;
};

// The table over the store, with the columns' captions (left-aligned, check columns centred), a blank
// corner, blank row labels and whole-row selection. It is created over one placeholder row, so that the
// window fits its headers; ClearReportTable takes that row away.
wxAdvTable* MakeReportTable(wxWindow* parent, const std::vector<ReportColumn>& columns, const wxSize& size,
                            const ReportRowStore* store);

// Empties the row store and the table and sets whole-row selection again. With spare, the rows are kept there,
// so that the next fill writes its texts into their storage instead of making every cell anew.
void ClearReportTable(wxAdvTable* table, ReportRowStore& store, ReportRowStore* spare = nullptr);

// Replaces the store with the rows of a result and shows them. Check columns take the text as it comes
// (ticked when "1"), or as their format makes it; amounts are right-aligned. With spare, the store's rows and
// then the spare ones are written over.
void FillReportTable(wxAdvTable* table, ReportRowStore& store, const std::vector<ReportColumn>& columns,
                     const PGresult* result, ReportRowStore* spare = nullptr);
// Shows the rows of a result that the caller keeps while it is shown, each text made as it is drawn; the
// store stays empty.
void ShowResultInTable(wxAdvTable* table, const std::vector<ReportColumn>& columns, const PGresult* result);
