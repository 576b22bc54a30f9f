// Table data model of wxAdvTable: notifications and the matrix model.
#include "widgets/advtable/wxAdvTableDataModel.h"

// Keeps a table's texts and type codes in two matrices of the same shape and passes changes on to
// the registered observers. Reads outside the matrix give an empty text or the string type, and
// writes there are ignored, so callers need not check bounds first. SetValue reports one cell and
// InsertRows the whole table, while SetCellType reports nothing and leaves that to its caller.
void wxAdvTableDataModel::NotifyCellChanged(int row, int col)
{
    // A copy, so an observer that leaves the list while being told does not upset the walk.
    std::vector<wxAdvTableDataModelObserver*> observers = m_observers;
    for (wxAdvTableDataModelObserver* o : observers) o->OnCellChanged(row, col);
}

void wxAdvTableDataModel::NotifyTableChanged()
{
    std::vector<wxAdvTableDataModelObserver*> observers = m_observers;
    for (wxAdvTableDataModelObserver* o : observers) o->OnTableChanged();
}

wxAdvDefaultTableDataModel::wxAdvDefaultTableDataModel(int rows, int cols)
    : m_readOnly(false), m_initialCols(std::max(cols, 0))
{
    rows = std::max(rows, 0);
    m_values.assign(rows, std::vector<wxString>(m_initialCols));
    m_types.assign(rows, std::vector<int>(m_initialCols, wxADV_TYPE_STRING));
}

bool wxAdvDefaultTableDataModel::HasCell(int row, int col) const
{
    return row >= 0 && col >= 0 && row < int(m_values.size()) && col < int(m_values[row].size());
}

wxString wxAdvDefaultTableDataModel::GetValue(int row, int col)
{
    return HasCell(row, col) ? m_values[row][col] : wxString();
}

bool wxAdvDefaultTableDataModel::SetValue(int row, int col, const wxString& value)
{
    // Nothing is stored and no observer is told when the write is refused; false is the caller's
    // only sign of it.
    if (m_readOnly || !HasCell(row, col)) return false;
    m_values[row][col] = value;
    NotifyCellChanged(row, col);
    return true;
}

int wxAdvDefaultTableDataModel::GetCellType(int row, int col)
{
    if (row < 0 || col < 0 || row >= int(m_types.size()) || col >= int(m_types[row].size()))
        return wxADV_TYPE_STRING;
    return m_types[row][col];
}

void wxAdvDefaultTableDataModel::SetCellType(int row, int col, int type)
{
    if (row < 0 || col < 0 || row >= int(m_types.size()) || col >= int(m_types[row].size())) return;
    m_types[row][col] = type;
}

bool wxAdvDefaultTableDataModel::IsEditable(int row, int col)
{
    return !m_readOnly;
}

wxAdvCellAttribute* wxAdvDefaultTableDataModel::GetAttribute(int row, int col)
{
    return nullptr;
}

double wxAdvDefaultTableDataModel::GetValueAsDouble(int row, int col)
{
    return 0.0;
}

wxDateTime wxAdvDefaultTableDataModel::GetValueAsDateTime(int row, int col)
{
    wxDateTime result;
    wxString text = GetValue(row, col);
    wxString::const_iterator end;
    // Empty text is tested first, so a blank cell gives wxInvalidDateTime without being parsed.
    if (text.empty() || !result.ParseDateTime(text, &end)) return wxInvalidDateTime;
    return result;
}

void wxAdvDefaultTableDataModel::InsertRows(int pos, int count)
{
    if (pos < 0 || pos > int(m_values.size()) || count < 0) return;
    // With no row to measure, the width comes from the constructor: a model made as 0 x 3 and
    // given two rows becomes 2 x 3.
    size_t cols = m_values.empty() ? size_t(m_initialCols) : m_values.front().size();
    // Both matrices must grow at the same place, or types would belong to other rows than their
    // texts.
    m_values.insert(m_values.begin() + pos, size_t(count), std::vector<wxString>(cols));
    m_types.insert(m_types.begin() + pos, size_t(count), std::vector<int>(cols, wxADV_TYPE_STRING));
    NotifyTableChanged();
}
