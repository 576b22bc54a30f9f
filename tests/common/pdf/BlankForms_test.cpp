// The blank forms: one for every printed form the program fills, each readable by pdftk with its fields,
// and the database helpers that write the data they are filled with.
#include <gtest/gtest.h>
#include <wx/filefn.h>
#include "common/Resources.h"
#include "common/Session.h"
#include "common/Text.h"
#include "support/DbFixture.h"
#include "PdfTestTools.h"

namespace {

TEST(BlankForms, EveryFilledFormHasItsBlankFormWithFields)
{
    std::vector<std::string> forms = {
        "contratoinversion", "polizacheque", "solicitudprestamo", "solicitudprestamogrupal", "pagareindividual",
        "pagaregrupal", "contratoindividual", "contratogrupal", "verificacion", "checklistprestamo", "estadocuenta",
        "recibo", "cambioscapital", "origenaplicacion", "razonesfinancieras", "r03c0331", "r04a0411", "r04b0417",
        "r08a0811", "r08a0815", "r20a2011", "r21a2111", "prueba"};
    for (int level = 1; level <= 5; ++level) {
        if (level <= 4) {
            forms.push_back("cartacobranza" + std::to_string(level));
            forms.push_back("cartacobranzaaval" + std::to_string(level));
        }
        forms.push_back("cartacobranzaex" + std::to_string(level));
        forms.push_back("cartacobranzaexaval" + std::to_string(level));
    }
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        std::string path(ResourcePath("forms/" + form + ".pdf").utf8_str());
        ASSERT_TRUE(wxFileExists(path));
        EXPECT_NE(PdfInfo(path).find("612 x 792 pts (letter)"), std::string::npos);
        std::string fields = CommandOutput("pdftk '" + path + "' dump_data_fields_utf8 2>/dev/null");
        EXPECT_NE(fields.find("FieldType: Text"), std::string::npos);
    }
    // The field names the database fills: a few that the tests and the collection letters rely on.
    std::string letter = CommandOutput("pdftk '" + std::string(ResourcePath("forms/cartacobranzaexaval5.pdf").utf8_str()) +
                                       "' dump_data_fields_utf8 2>/dev/null");
    for (const char* name : {"FieldName: nombre\n", "FieldName: deudor\n", "FieldName: despacho\n", "FieldName: totalpagar\n"})
        EXPECT_NE(letter.find(name), std::string::npos) << name;
}

class FormDataTest : public DbTest
{
};

struct Escape
{
    const char* sql;
    const char* expected;
};

TEST_F(FormDataTest, ValuesAreWrittenAsAsciiPdfStrings)
{
    const Escape cases[] = {
        {"zfdfvalor('Año (2024) \\ fin')", "A\\361o \\(2024\\) \\\\ fin"},
        {"zfdfvalor(E'uno\\r\\ndos\\ttres')", "uno\\rdos tres"},
        {"zfdfvalor('¿Qué? ¡Sí! €')", "\\277Qu\\351? \\241S\\355! ?"},
        {"zfdfvalor(NULL)", ""},
        {"zxml('A & B <c> \"d\" ''e''')", "A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;"},
        {"ztipoformato('noexiste')", "1"},
    };
    for (const Escape& c : cases) EXPECT_EQ(AdminScalar(Latin1((std::string("SELECT ") + c.sql).c_str())), c.expected) << c.sql;
    std::string fdf = AdminScalar(Latin1("SELECT zfdf('nombre', 'José', 'vacio', NULL)"));
    EXPECT_EQ(fdf, "%FDF-1.2\n1 0 obj\n<< /FDF << /Fields [\n<< /T (nombre) /V (Jos\\351) >>\n"
                   "<< /T (vacio) /V () >>\n] >> >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF");
    EXPECT_THROW(RunCommand("SELECT zfdf('solo');"), ZelvoError);
}

} // namespace
