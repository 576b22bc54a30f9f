// A delete driven through its list as a user confirming it, checked against the whole database: every row of
// every table read before and after. A record in use stays, told why in Spanish, and nothing moves; a record
// not in use goes with its own children only, and no row of any table still names it.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include "common/Session.h"
#include "common/Text.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"

// Every row of every table as its text, by table.
using WholeDatabase = std::map<std::string, std::multiset<std::string>>;

// The rows of each table that one state has and the other has not.
inline std::map<std::string, std::vector<std::string>> RowsOnlyIn(const WholeDatabase& a, const WholeDatabase& b)
{
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& [table, rows] : a) {
        const auto other = b.find(table);
        std::multiset<std::string> left = rows;
        if (other != b.end())
            for (const std::string& row : other->second) {
                const auto it = left.find(row);
                if (it != left.end()) left.erase(it);
            }
        for (const std::string& row : left) out[table].push_back(row);
    }
    return out;
}

// Every box shown, answered as a user confirming: Yes to a question, OK to the rest.
class ConfirmEveryBox : public wxModalDialogHook
{
public:
    ConfirmEveryBox() { Register(); }
    ~ConfirmEveryBox() override { Unregister(); }
    struct Box
    {
        std::string title, text;
    };
    std::vector<Box> shown;

    std::vector<std::string> Errors() const
    {
        std::vector<std::string> out;
        for (const Box& b : shown)
            if (b.title == "Error") out.push_back(b.text);
        return out;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        Box b{Utf8(dialog->GetTitle()), ""};
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            b.text = Utf8(box->GetMessage());
            shown.push_back(b);
            return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_YES : wxID_OK;
        }
        shown.push_back(b);
        return wxID_YES;
    }
    void Exit(wxDialog*) override {}
};

// What the server says in its own tongue, or a key's name: never what a user should read.
inline bool SoundsLikeTheServer(const std::string& text)
{
    for (const char* mark : {"violates", "foreign key", "constraint", "ERROR", "DETAIL", "CONTEXT", "update or delete",
                             "does not exist", "null value", "_fkey", "duplicate key", "permission denied"})
        if (text.find(mark) != std::string::npos) return true;
    return false;
}

// One delete: what it is, how its list is asked to delete it and whether the list and the catalogue still
// hold it afterwards.
struct Deletion
{
    std::string what;
    std::function<void()> drive;   // the list's "Eliminar" on the record, every box confirmed
    std::function<bool()> listed;  // the list shows it
    std::function<bool()> offered; // the catalogue read at log-in offers it
};

template <class Base> class DeletionsFixture : public Base
{
protected:
    // Every table of every schema but the server's own.
    WholeDatabase Whole() const
    {
        WholeDatabase out;
        for (const std::vector<std::string>& t :
             this->AdminRows("SELECT quote_ident(schemaname) || '.' || quote_ident(tablename) FROM pg_tables "
                             "WHERE schemaname NOT IN ('pg_catalog', 'information_schema') ORDER BY 1")) {
            std::multiset<std::string>& rows = out[t[0]];
            for (const std::vector<std::string>& r : this->AdminRows("SELECT x::text FROM " + t[0] + " x"))
                rows.insert(r[0]);
        }
        return out;
    }

    // The columns (their names matching `columns`, a regular expression) of any table whose value, blanks
    // trimmed, is `value`: "table.column n" for each that has rows.
    std::vector<std::string> Naming(const std::string& value, const std::string& columns) const
    {
        std::vector<std::string> out;
        std::string quoted;
        for (char c : value) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        for (const std::vector<std::string>& c : this->AdminRows(
                 "SELECT quote_ident(c.table_schema) || '.' || quote_ident(c.table_name), quote_ident(c.column_name) "
                 "FROM information_schema.columns c JOIN pg_tables t ON t.schemaname = c.table_schema "
                 "AND t.tablename = c.table_name WHERE c.column_name ~ '" + columns + "' ORDER BY 1, 2")) {
            const std::string n = this->AdminScalar("SELECT count(*) FROM " + c[0] + " WHERE rtrim(" + c[1] +
                                                    "::text) = '" + quoted + "'");
            if (n != "0") out.push_back(c[0] + "." + c[1] + " " + n);
        }
        return out;
    }

    static void ExpectNoTransactionOpen()
    {
        EXPECT_EQ(TransactionDepth, 0);
        if (SessionConnection) {
            EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
        }
    }

    // A record in use: one error box in Spanish naming why (`because` a part of it), every table as it
    // was, the list and the catalogue still holding it.
    void ExpectRefused(const Deletion& d, const std::string& because)
    {
        SCOPED_TRACE(d.what + " (in use)");
        ASSERT_TRUE(d.listed()) << "the list shows it before";
        const WholeDatabase before = Whole();
        ConfirmEveryBox boxes;
        d.drive();
        const std::vector<std::string> errors = boxes.Errors();
        ASSERT_EQ(errors.size(), 1u) << "one refusal";
        EXPECT_FALSE(SoundsLikeTheServer(errors[0])) << errors[0];
        EXPECT_NE(errors[0].find(because), std::string::npos) << errors[0];
        ExpectNoTransactionOpen();
        const WholeDatabase after = Whole();
        for (const auto& [table, rows] : RowsOnlyIn(before, after))
            for (const std::string& row : rows) ADD_FAILURE() << table << " lost " << row;
        for (const auto& [table, rows] : RowsOnlyIn(after, before))
            for (const std::string& row : rows) ADD_FAILURE() << table << " gained " << row;
        EXPECT_TRUE(d.listed()) << "the list still shows it";
        EXPECT_TRUE(d.offered()) << "the catalogue still offers it";
    }

    // A record not in use: no error, gone from `own` and its children's tables (`children`) only, new rows
    // only in `records` (the tables that keep a note of deletes), nothing naming `keys` in the columns each
    // is given with, and the list and the catalogue without it.
    void ExpectDeleted(const Deletion& d, const std::string& own, const std::set<std::string>& children,
                       const std::vector<std::pair<std::string, std::string>>& keys,
                       const std::set<std::string>& records = {})
    {
        SCOPED_TRACE(d.what + " (not in use)");
        ASSERT_TRUE(d.listed()) << "the list shows it before";
        const WholeDatabase before = Whole();
        ConfirmEveryBox boxes;
        d.drive();
        for (const std::string& e : boxes.Errors()) ADD_FAILURE() << "Error: " << e;
        ExpectNoTransactionOpen();
        const WholeDatabase after = Whole();
        const auto gone = RowsOnlyIn(before, after);
        EXPECT_EQ(gone.count(own), 1u) << "the record is gone";
        if (gone.count(own)) {
            EXPECT_EQ(gone.at(own).size(), 1u) << "one record of " << own;
        }
        for (const auto& [table, rows] : gone)
            if (table != own && !children.count(table))
                for (const std::string& row : rows) ADD_FAILURE() << table << " lost " << row;
        for (const auto& [table, rows] : RowsOnlyIn(after, before))
            if (!records.count(table))
                for (const std::string& row : rows) ADD_FAILURE() << table << " gained " << row;
        for (const auto& [value, columns] : keys)
            for (const std::string& left : Naming(value, columns))
                if (!records.count(left.substr(0, left.rfind('.'))))
                    ADD_FAILURE() << "still naming " << value << ": " << left;
        EXPECT_FALSE(d.listed()) << "the list no longer shows it";
        EXPECT_FALSE(d.offered()) << "the catalogue no longer offers it";
    }
};
