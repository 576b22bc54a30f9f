// Table data model of wxAdvTable: observer list, abstract model and the matrix model the dialogs use.
#pragma once
#include <algorithm>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

class wxAdvCellAttribute;

// Cell type codes; the table picks renderers and editors by them.
enum
{
    wxADV_TYPE_STRING = 1,
    wxADV_TYPE_BOOL = 4,
    wxADV_TYPE_COLOUR = 5,
    wxADV_TYPE_CENTRED = 6,
    wxADV_TYPE_RIGHT = 9,
    wxADV_TYPE_LEFT = 10
};

// Ordered list of borrowed observer pointers; never owns or deletes them.
template <class T> class Observable
{
public:
    virtual ~Observable() = default;

    void AddObserver(T* observer)
    {
        if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
            m_observers.push_back(observer);
    }

    void RemoveObserver(T* observer)
    {
        auto it = std::find(m_observers.begin(), m_observers.end(), observer);
        if (it != m_observers.end()) m_observers.erase(it);
    }

protected:
    std::vector<T*> m_observers;
};

class wxAdvTableDataModelObserver
{
public:
    virtual ~wxAdvTableDataModelObserver() = default;
    virtual void OnCellChanged(int row, int col) = 0;
    virtual void OnTableChanged() = 0;
};

class wxAdvTableDataModel : public Observable<wxAdvTableDataModelObserver>
{
public:
    ~wxAdvTableDataModel() override = default;

    virtual wxString GetValue(int row, int col) = 0;
    virtual bool SetValue(int row, int col, const wxString& value) = 0;
    virtual int GetCellType(int row, int col) = 0;
    virtual bool IsEditable(int row, int col) = 0;
    virtual wxAdvCellAttribute* GetAttribute(int row, int col) = 0;
    virtual double GetValueAsDouble(int row, int col) { return 0.0; }
    virtual wxDateTime GetValueAsDateTime(int row, int col) { return wxInvalidDateTime; }

    // Names some dialogs use for the same operations.
    bool SetCellValue(int row, int col, const wxString& value) { return SetValue(row, col, value); }
    int GetCellFormat(int row, int col) { return GetCellType(row, col); }

    void NotifyCellChanged(int row, int col);
    void NotifyTableChanged();
};

// A matrix of texts with one type code per cell. Dialogs write m_types directly (no notification)
// and call NotifyTableChanged once per column.
class wxAdvDefaultTableDataModel : public wxAdvTableDataModel
{
public:
    wxAdvDefaultTableDataModel(int rows, int cols);
    ~wxAdvDefaultTableDataModel() override = default;

    wxString GetValue(int row, int col) override;
    bool SetValue(int row, int col, const wxString& value) override;
    int GetCellType(int row, int col) override;
    bool IsEditable(int row, int col) override;
    wxAdvCellAttribute* GetAttribute(int row, int col) override;
    double GetValueAsDouble(int row, int col) override;
    wxDateTime GetValueAsDateTime(int row, int col) override;
    virtual void SetCellType(int row, int col, int type);

    void SetCellFormat(int row, int col, int type) { SetCellType(row, col, type); }

    // Inserts count empty rows (type 1) before pos, 0 <= pos <= rows; any other position is refused.
    void InsertRows(int pos, int count);

    int GetRowCount() const { return int(m_values.size()); }

    bool m_readOnly;
    // Rows are separate arrays so that inserting rows moves only row handles.
    std::vector<std::vector<wxString>> m_values;
    std::vector<std::vector<int>> m_types;

private:
    bool HasCell(int row, int col) const;
    int m_initialCols; // column count when the model has no row to take it from
};
