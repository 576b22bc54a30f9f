// The data the database writes for each printed form against the form's own fields, on the demo data and with
// the calls its window sends: pdftk drops a value whose name the form lacks without a word, and prints a field
// nobody writes blank, so every name written must be a field, and every field must be written, once. Left out:
// the rows of a table past its data, and what the paper has written by pen (a comment per form says why).
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include "common/Resources.h"
#include "support/DbFixture.h"
#include "PdfTestTools.h"

namespace {

struct FilledForm
{
    const char* form;
    std::string fill; // a select whose first value is the FDF the window writes
    // Tables whose rows follow the data (members, guarantors, lines): rows past the data stay blank.
    std::set<std::string> rowsByData;
    // Fields nothing in the database holds, written on the paper: plain names, or "table_*_column".
    std::set<std::string> byHand;
};

const char* const kLoan = "(SELECT min(prestamoid) FROM prestamo WHERE clienteid = 2)";
const char* const kGroup = "1, 3, (SELECT nosolicitud FROM prestamo WHERE prestamoid = "
                           "(SELECT min(prestamoid) FROM prestamo WHERE grupoid = 3))";

std::string Call(const std::string& function, const std::string& args)
{
    return "SELECT * FROM " + function + "(" + args + ")";
}

std::vector<FilledForm> Forms()
{
    const std::string loan = kLoan, aval = "(SELECT min(avalid) FROM aval WHERE prestamoid = " + loan + ")";
    std::vector<FilledForm> forms;
    auto add = [&](const char* form, const std::string& fill, std::set<std::string> rows = {},
                   std::set<std::string> hand = {}) { forms.push_back({form, fill, std::move(rows), std::move(hand)}); };
    // The applicant writes the personal references: the system keeps none.
    add("solicitudprestamo", Call("fsolicitudprestamo", loan + ", 1"), {"aval", "referencia"});
    add("solicitudprestamogrupal", Call("fsolicitudprestamogrupal", kGroup), {"integrante"},
        {"integrante_*_6"}); // each member signs
    add("pagareindividual", Call("fpagareindividual", loan + ", 1, 1"), {"aval"}, {"aval_*_3"}); // signatures
    add("pagaregrupal", Call("fpagaregrupal", kGroup), {"suscriptor"}, {"suscriptor_*_4"});     // signatures
    // README: the printed contract leaves its CAT and opening commission blank.
    add("contratoindividual", Call("fcontratoindividual", loan + ", 1, 1"), {"aval"}, {"cat", "comision"});
    add("contratogrupal", Call("fcontratogrupal", kGroup), {"integrante"});
    // The verifier writes what the visit found.
    add("verificacion",
        "SELECT fverificacion(" + loan + ", v.avalid, v.clienteid) FROM savalesverificacion(" + loan +
            ") v ORDER BY v.avalid LIMIT 1",
        {}, {"fechaverificacion", "hora", "antiguedad", "personaatendio", "observaciones", "resultado", "verifico"});
    add("checklistprestamo", Call("fchecklistprestamo", loan), {"documento"});
    // The receipt of each kind of folio: disbursement, ordinary, loan payment.
    for (const char* receipt : {"rfichadispercion, 1", "rfolio, 2", "rfichaprestamo, 3"}) {
        const std::string r(receipt);
        add("recibo", "SELECT " + r.substr(0, r.find(',')) + "(transaccionid, serie, folio) FROM folio WHERE tipo =" +
                          r.substr(r.find(',') + 1) + " ORDER BY folioid LIMIT 1");
    }
    add("estadocuenta", Call("redo_cta", "1, (SELECT clave FROM cliente WHERE clienteid = 2), 2026, 4"));
    add("polizacheque", Call("rpolizacheque", "1"), {"movimiento"});
    add("contratoinversion", Call("fcontratoinversion", "1"));
    add("cambioscapital", Call("rcambioscapital", "1, 2026, 9, 0"));
    add("origenaplicacion", Call("rorigen_aplicacion", "1, 2026, 9, 0"));
    // Nothing stores the ratios' reference values: the analyst writes them in the last column.
    add("razonesfinancieras", Call("rrazones", "1, 2026, 9, 0"), {}, {"razon_*_3"});
    for (const char* report : {"r03c0331", "r04a0411", "r08a0811", "r20a2011", "r21a2111"})
        add(report, Call(report, "0, 2026, 9, 0"));
    for (const char* report : {"r04b0417", "r08a0815"}) add(report, Call(report, "1, 2026, 9, 0"));
    const char* const letters[] = {"cartacobranza1",   "cartacobranza2",   "cartacobranza3",
                                   "cartacobranza4",   "cartacobranzaex1", "cartacobranzaex2",
                                   "cartacobranzaex3", "cartacobranzaex4", "cartacobranzaex5"};
    const char* const avalLetters[] = {"cartacobranzaaval1",   "cartacobranzaaval2",   "cartacobranzaaval3",
                                       "cartacobranzaaval4",   "cartacobranzaexaval1", "cartacobranzaexaval2",
                                       "cartacobranzaexaval3", "cartacobranzaexaval4", "cartacobranzaexaval5"};
    for (const char* letter : letters) add(letter, Call(std::string("f") + letter, loan + ", 1"));
    for (const char* letter : avalLetters) add(letter, Call(std::string("f") + letter, loan + ", 1, " + aval));
    return forms;
}

std::set<std::string> BlankFields(const std::string& form)
{
    std::istringstream dump(CommandOutput("pdftk '" + std::string(ResourcePath("forms/" + form + ".pdf").utf8_str()) +
                                          "' dump_data_fields_utf8 2>/dev/null"));
    std::set<std::string> fields;
    for (std::string line; std::getline(dump, line);)
        if (line.rfind("FieldName: ", 0) == 0) fields.insert(line.substr(11));
    return fields;
}

// "aval_3_2" as table "aval", row "3", column "2"; false for a field outside any table.
bool SplitCell(const std::string& name, std::string& table, std::string& row, std::string& column)
{
    const size_t last = name.rfind('_');
    if (last == std::string::npos || last == 0) return false;
    const size_t middle = name.rfind('_', last - 1);
    if (middle == std::string::npos) return false;
    table = name.substr(0, middle);
    row = name.substr(middle + 1, last - middle - 1);
    column = name.substr(last + 1);
    return !row.empty() && !column.empty() && row.find_first_not_of("0123456789") == std::string::npos &&
           column.find_first_not_of("0123456789") == std::string::npos;
}

class FormFieldsTest : public DbTest
{
};

TEST_F(FormFieldsTest, EveryFormIsFilledExactlyByItsData)
{
    const std::vector<FilledForm> forms = Forms();
    // Every blank form the program fills is in the table (prueba belongs to the tests of the route).
    wxArrayString pdfs;
    wxDir::GetAllFiles(ResourcePath("forms"), &pdfs, "*.pdf", wxDIR_FILES);
    ASSERT_FALSE(pdfs.empty());
    for (const wxString& path : pdfs) {
        const std::string name(wxFileName(path).GetName().utf8_str());
        bool listed = name == "prueba";
        for (const FilledForm& f : forms) listed = listed || name == f.form;
        EXPECT_TRUE(listed) << name;
    }
    for (const FilledForm& f : forms) {
        SCOPED_TRACE(std::string(f.form) + ": " + f.fill);
        const std::set<std::string> fields = BlankFields(f.form);
        ASSERT_FALSE(fields.empty());
        const std::string fdf = AdminScalar(f.fill);
        ASSERT_FALSE(fdf.empty());
        std::map<std::string, int> written;
        for (size_t at = fdf.find("/T ("); at != std::string::npos; at = fdf.find("/T (", at + 1))
            ++written[fdf.substr(at + 4, fdf.find(") /V", at) - at - 4)];
        std::set<std::string> rowsUsed; // "table_row" of every table row the data reaches
        for (const auto& [name, times] : written) {
            EXPECT_TRUE(fields.count(name)) << name << " is not a field of the form";
            EXPECT_EQ(times, 1) << name << " is written " << times << " times";
            std::string table, row, column;
            if (SplitCell(name, table, row, column)) rowsUsed.insert(table + "_" + row);
        }
        for (const std::string& field : fields) {
            if (written.count(field) || f.byHand.count(field)) continue;
            std::string table, row, column;
            if (SplitCell(field, table, row, column)) {
                if (f.byHand.count(table + "_*_" + column)) continue;
                if (f.rowsByData.count(table) && !rowsUsed.count(table + "_" + row)) continue;
            }
            ADD_FAILURE() << field << " is never written";
        }
    }
}

} // namespace
