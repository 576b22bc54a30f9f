// The table data model: reads and writes inside and outside the matrix, row insertion, observers.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "widgets/advtable/wxAdvTableDataModel.h"

namespace {

// Records notifications with what the model held at that moment.
class Spy : public wxAdvTableDataModelObserver
{
public:
    // Each argument is optional: without a model no text goes into seen, and without a log only
    // the spy's own records grow. Spies that share one log are told apart by the name prefix,
    // which shows the order of their calls.
    explicit Spy(wxAdvTableDataModel* model = nullptr, std::vector<std::string>* log = nullptr, std::string name = "")
        : m_model(model), m_log(log), m_name(name)
    {
    }
    void OnCellChanged(int row, int col) override
    {
        cells.push_back({row, col});
        if (m_model) seen.push_back(m_model->GetValue(row, col));
        if (m_log) m_log->push_back(m_name + ":cell");
    }
    void OnTableChanged() override
    {
        ++tableChanges;
        if (m_log) m_log->push_back(m_name + ":table");
    }

    std::vector<std::pair<int, int>> cells;
    std::vector<wxString> seen;
    int tableChanges = 0;

private:
    wxAdvTableDataModel* m_model;
    std::vector<std::string>* m_log;
    std::string m_name;
};

// In a 1 x 7 matrix (0, 6) is the last cell, so (0, 7) and (1, 0) each miss by one, and the
// negative indices check the lower bounds.
TEST(AdvTableDataModel, ReadsOutsideTheMatrixGiveEmptyTextAndType1)
{
    wxAdvDefaultTableDataModel m(1, 7);
    m.m_values[0][6] = "x";
    EXPECT_EQ(m.GetValue(0, 6), "x");
    struct Case { int row, col; } outside[] = {{0, 7}, {1, 0}, {-1, 0}, {0, -1}, {5, 5}};
    for (auto c : outside) {
        EXPECT_EQ(m.GetValue(c.row, c.col), "") << c.row << "," << c.col;
        EXPECT_EQ(m.GetCellType(c.row, c.col), wxADV_TYPE_STRING) << c.row << "," << c.col;
    }
    // A cell never given a type reads 1 as well, so the type alone does not tell an unset cell
    // from one outside.
    EXPECT_EQ(m.GetCellType(0, 3), 1);
    EXPECT_EQ(m.GetAttribute(0, 0), nullptr);
    // The text "x" is no number, and the conversion then yields 0.0 rather than an error.
    EXPECT_EQ(m.GetValueAsDouble(0, 6), 0.0);
}

TEST(AdvTableDataModel, SetValueStoresThenNotifiesEachObserverOnce)
{
    wxAdvDefaultTableDataModel m(2, 3);
    std::vector<std::string> log;
    Spy a(&m, &log, "a"), b(&m, &log, "b");
    m.AddObserver(&a);
    m.AddObserver(&b);
    EXPECT_TRUE(m.SetValue(1, 2, "hola"));
    EXPECT_EQ(m.GetValue(1, 2), "hola");
    ASSERT_EQ(a.cells.size(), 1u);
    EXPECT_EQ(a.cells[0], std::make_pair(1, 2));
    EXPECT_EQ(a.seen[0], "hola"); // the text was stored before the observer heard of it
    // Observers are called in the order in which they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"a:cell", "b:cell"}));

    // Outside the table, or read-only: nothing stored, nobody called.
    EXPECT_FALSE(m.SetValue(2, 0, "x"));
    EXPECT_FALSE(m.SetValue(0, 3, "x"));
    EXPECT_FALSE(m.SetValue(-1, 0, "x"));
    // Set only after the cases outside the table: (0, 0) lies inside, so the read-only flag is the
    // sole reason for refusing it.
    m.m_readOnly = true;
    EXPECT_FALSE(m.SetValue(0, 0, "x"));
    EXPECT_FALSE(m.IsEditable(0, 0));
    EXPECT_EQ(m.GetValue(0, 0), "");
    // Still the one call from the first SetValue(): the four refused writes added none.
    EXPECT_EQ(a.cells.size(), 1u);
    EXPECT_EQ(b.cells.size(), 1u);
}

// What is written under one name is read back under the other, so the two sets of names must share
// one store.
TEST(AdvTableDataModel, AliasesReachTheSameOperations)
{
    wxAdvDefaultTableDataModel m(1, 2);
    EXPECT_TRUE(m.SetCellValue(0, 1, "v"));
    EXPECT_EQ(m.GetValue(0, 1), "v");
    m.SetCellFormat(0, 1, wxADV_TYPE_BOOL);
    // Comparing with a bare 4 also pins the constant, so renumbering wxADV_TYPE_BOOL fails here.
    EXPECT_EQ(m.GetCellFormat(0, 1), 4);
    EXPECT_EQ(m.GetCellType(0, 1), 4);
    m.SetCellType(3, 3, 9); // outside: ignored
    EXPECT_EQ(m.GetCellType(3, 3), 1);
}

// Three rows inserted at 0 move old row 0 to 3 and old row 1 to 4. Texts and types are two
// matrices that must shift together, so opposite corners are marked in both.
TEST(AdvTableDataModel, InsertRowsMovesRowsDownWithTheirTextsAndTypes)
{
    wxAdvDefaultTableDataModel m(2, 7);
    m.m_values[0][0] = "r0";
    m.m_values[1][6] = "r1";
    m.m_types[0][0] = wxADV_TYPE_LEFT;
    m.m_types[1][6] = wxADV_TYPE_BOOL;
    Spy spy;
    m.AddObserver(&spy);
    m.InsertRows(0, 3);
    ASSERT_EQ(m.GetRowCount(), 5);
    EXPECT_EQ(m.GetValue(3, 0), "r0");
    EXPECT_EQ(m.GetValue(4, 6), "r1");
    EXPECT_EQ(m.GetCellType(3, 0), 10);
    EXPECT_EQ(m.GetCellType(4, 6), 4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(m.GetValue(r, c), "");
            EXPECT_EQ(m.GetCellType(r, c), 1);
        }
    // One notification for the whole table covers all three rows, with none for single cells.
    EXPECT_EQ(spy.tableChanges, 1);
    EXPECT_TRUE(spy.cells.empty());

    // Position 5 equals the row count, the highest one accepted. The new row must get all 7
    // columns too.
    m.InsertRows(5, 1); // appending at the end is allowed
    EXPECT_EQ(m.GetRowCount(), 6);
    EXPECT_EQ(m.m_values[5].size(), 7u);
}

TEST(AdvTableDataModel, InsertRowsRefusesPositionsPastTheEndAndKeepsColumnsWhenEmpty)
{
    wxAdvDefaultTableDataModel m(2, 3);
    Spy spy;
    m.AddObserver(&spy);
    // With 2 rows the append position is 2, so 3 is refused. A refused insert leaves the count
    // alone and stays silent.
    m.InsertRows(3, 1);
    m.InsertRows(-1, 1);
    EXPECT_EQ(m.GetRowCount(), 2);
    EXPECT_EQ(spy.tableChanges, 0);

    // A model without rows takes the column count it was built with.
    wxAdvDefaultTableDataModel empty(0, 4);
    empty.InsertRows(0, 2);
    ASSERT_EQ(empty.GetRowCount(), 2);
    EXPECT_EQ(empty.m_values[1].size(), 4u);
    EXPECT_EQ(empty.m_types[1].size(), 4u);
    EXPECT_TRUE(empty.SetValue(1, 3, "x"));
    // Column 3 is the last of the 4, so 4 is already outside.
    EXPECT_FALSE(empty.SetValue(1, 4, "x"));
}

TEST(AdvTableDataModel, ObserverListKeepsOrderAndIgnoresDuplicates)
{
    wxAdvDefaultTableDataModel m(1, 1);
    std::vector<std::string> log;
    Spy a(nullptr, &log, "a"), b(nullptr, &log, "b"), c(nullptr, &log, "c"), stranger;
    m.AddObserver(&a);
    m.AddObserver(&b);
    // Adding a again neither gives it a second call nor moves it behind b, as the log below shows.
    m.AddObserver(&a);
    m.AddObserver(&c);
    // Never added, so removing it must leave the list as it is.
    m.RemoveObserver(&stranger);
    m.NotifyTableChanged();
    EXPECT_EQ(log, (std::vector<std::string>{"a:table", "b:table", "c:table"}));
    log.clear();
    m.RemoveObserver(&b);
    m.NotifyCellChanged(0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:cell", "c:cell"}));
}

// Neither a direct write to m_types nor SetCellType() tells observers. Code that retypes columns
// has to finish with one NotifyTableChanged(), or views are not told of the new types.
TEST(AdvTableDataModel, TypeTableWritesNotifyNobodyUntilAsked)
{
    wxAdvDefaultTableDataModel m(3, 2);
    Spy spy;
    m.AddObserver(&spy);
    for (int r = 0; r < 3; ++r) m.m_types[r][1] = wxADV_TYPE_RIGHT;
    m.SetCellType(0, 0, wxADV_TYPE_CENTRED);
    EXPECT_EQ(spy.tableChanges, 0);
    EXPECT_TRUE(spy.cells.empty());
    m.NotifyTableChanged();
    EXPECT_EQ(spy.tableChanges, 1);
    EXPECT_EQ(m.GetCellType(2, 1), 9);
}

TEST(AdvTableDataModel, DateTimeParsesDateAndTimeInEitherOrder)
{
    wxAdvDefaultTableDataModel m(1, 4);
    m.m_values[0][0] = "2024-03-15 10:30:00";
    m.m_values[0][1] = "10:30:00 2024-03-15";
    m.m_values[0][2] = "no es fecha";
    // Only the first two columns hold a date, the same moment written both ways round.
    for (int c = 0; c < 2; ++c) {
        wxDateTime dt = m.GetValueAsDateTime(0, c);
        // ASSERT stops the test here, because the getters below must not be called on an invalid
        // date.
        ASSERT_TRUE(dt.IsValid()) << c;
        EXPECT_EQ(dt.GetYear(), 2024);
        EXPECT_EQ(dt.GetMonth(), wxDateTime::Mar);
        EXPECT_EQ(dt.GetDay(), 15);
        EXPECT_EQ(dt.GetHour(), 10);
        EXPECT_EQ(dt.GetMinute(), 30);
    }
    // Unparsable text, a cell never written and a cell outside the 1 x 4 matrix all give an
    // invalid date, so callers have to check IsValid() before using the result.
    EXPECT_FALSE(m.GetValueAsDateTime(0, 2).IsValid());
    EXPECT_FALSE(m.GetValueAsDateTime(0, 3).IsValid());
    EXPECT_FALSE(m.GetValueAsDateTime(7, 7).IsValid());
}

} // namespace
