// A small dialog that fills and refills a wxAdvTable the way the program's list dialogs do: a hidden
// key column, read-only text and amount columns, a check column the user ticks, rows removed and
// inserted on every refresh.
#pragma once
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include "widgets/advtable/wxAdvTable.h"

struct ExampleRow
{
    long id;
    wxString name;
    wxString date;
    wxString amount;
    bool marked;
};

class dlgTablaEjemplo : public wxDialog
{
public:
    enum { ColId, ColName, ColDate, ColAmount, ColMark, ColCount };

    explicit dlgTablaEjemplo(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Ejemplo")
    {
        auto* box = new wxBoxSizer(wxVERTICAL);
        m_table = new wxAdvTable(this, wxDefaultPosition, wxSize(530, 300));
        wxAdvHdrCell rowHeader("");
        rowHeader.m_horizontalAlign = 0;
        m_rowHeader = rowHeader;
        wxAdvHdrCell cols[ColCount] = {wxAdvHdrCell("ID", -1, 0), wxAdvHdrCell("Nombre", 180, 0),
                                       wxAdvHdrCell("Fecha", 90, 0), wxAdvHdrCell("Importe", 100, 0),
                                       wxAdvHdrCell("*", 30, wxALIGN_CENTRE_HORIZONTAL)};
        m_model = new wxAdvDefaultTableDataModel(CountLeafHeaderCells(1, &rowHeader),
                                                 CountLeafHeaderCells(ColCount, cols));
        m_table->Create(m_model, &rowHeader, cols, ColCount, "");
        m_table->SetRowSelectMode();
        m_table->m_colsResizable = true;
        box->Add(m_table, 1, wxEXPAND | wxALL, 5);
        SetSizerAndFit(box);
        m_table->RemoveRows(0, 1); // the model's first row is a placeholder
    }

    // Empties the table and shows rows in their order.
    void FillGrid(const std::vector<ExampleRow>& rows)
    {
        m_table->RemoveRows(0, m_table->GetRowCount());
        m_table->SetRowSelectMode();
        const int n = int(rows.size());
        if (n > 0) {
            m_model->InsertRows(0, n);
            std::vector<wxAdvHdrCell> blank(n, m_rowHeader);
            m_table->InsertHeaderCells(n, m_table->m_rowHeaders, m_table, blank.data(), 0, true);
            m_table->RecomputeLayout();
        }
        for (int i = 0; i < n; ++i) {
            m_model->SetValue(i, ColId, wxString::Format("%ld", rows[i].id));
            m_model->SetValue(i, ColName, rows[i].name);
            m_model->SetValue(i, ColDate, rows[i].date);
            m_model->SetValue(i, ColAmount, rows[i].amount);
            m_model->SetValue(i, ColMark, rows[i].marked ? "1" : "0");
        }
        const int types[ColCount] = {wxADV_TYPE_LEFT, wxADV_TYPE_LEFT, wxADV_TYPE_CENTRED, wxADV_TYPE_RIGHT,
                                     wxADV_TYPE_BOOL};
        for (int c = 0; c < ColCount; ++c) {
            for (int r = 0; r < m_model->GetRowCount(); ++r) m_model->m_types[r][c] = types[c];
            m_model->NotifyTableChanged();
        }
    }

    // (id, mark) of every shown row, read back through the table as a save would.
    std::vector<std::pair<long, int>> Marks()
    {
        std::vector<std::pair<long, int>> marks;
        for (int r = 0; r < m_table->GetRowCount(); ++r)
            marks.emplace_back(wxAtol(m_table->GetCellValue(r, ColId)), wxAtoi(m_table->GetCellValue(r, ColMark)));
        return marks;
    }

    wxAdvTable* m_table;
    wxAdvDefaultTableDataModel* m_model;
    wxAdvHdrCell m_rowHeader;
    std::vector<std::pair<int, int>> m_clicks; // cells the dialog heard clicked

private:
    void OnCellLeftClick(wxGridEvent& event)
    {
        m_clicks.emplace_back(event.GetRow(), event.GetCol());
        event.Skip();
    }

    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(dlgTablaEjemplo, wxDialog)
    EVT_GRID_CELL_LEFT_CLICK(dlgTablaEjemplo::OnCellLeftClick)
wxEND_EVENT_TABLE()
