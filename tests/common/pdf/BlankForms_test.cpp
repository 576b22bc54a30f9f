// The blank forms: one for every printed form the program fills, each readable by pdftk with its fields,
// and the database helpers that write the data they are filled with.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <unistd.h>
#include <gtest/gtest.h>
#include <hpdf.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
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
        {u8"zfdfvalor('JOS\u00c9\u00a0PE\u00d1A\u00ad')", "JOS\\311 PE\\321A"},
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

// What pdftk prints from the data the database writes: the string is read in the PDF's encoding, not in
// Latin-1, so a no-break space pasted into a stored name must not come out as a euro sign, nor a soft hyphen
// as a hyphen.
TEST_F(FormDataTest, AFilledFormPrintsTheStoredTextAsTyped)
{
    const struct
    {
        const char* text;    // as stored
        const char* printed; // as the filled form reads
    } cases[] = {
        {u8"MAR\u00cdA\u00a0JOS\u00c9 PE\u00d1A", u8"MARÍA JOSÉ PEÑA"},
        {u8"CALLE\u00a0REFORMA #12 (INT.\u00a0B)", "CALLE REFORMA #12 (INT. B)"},
        {u8"ZUBI\u00adZARRETA IB\u00c1\u00d1EZ", u8"ZUBIZARRETA IBÁÑEZ"},
        {u8"C:\\DOCS\\\u00d1AND\u00da", u8"C:\\DOCS\\ÑANDÚ"},
        {u8"\u00bfAD\u00d3NDE? \u00a1AQU\u00cd! \u00abG\u00dcERO\u00bb 3\u00ba", u8"¿ADÓNDE? ¡AQUÍ! «GÜERO» 3º"},
    };
    std::string dir = (std::filesystem::temp_directory_path() / "zelvo-fdf-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string form(ResourcePath("forms/prueba.pdf").utf8_str());
    for (const auto& c : cases) {
        const std::string fdf = AdminScalar("SELECT zfdf('nombre', '" + Latin1(c.text) + "')");
        std::ofstream(dir + "/prueba.fdf", std::ios::binary) << fdf;
        ASSERT_EQ(std::system(("pdftk '" + form + "' fill_form '" + dir + "/prueba.fdf' output '" + dir +
                               "/pruebaf.pdf' dont_ask").c_str()),
                  0);
        const std::string text = CommandOutput("pdftotext '" + dir + "/pruebaf.pdf' - 2>/dev/null");
        EXPECT_NE(text.find(c.printed), std::string::npos) << c.printed << " in:\n" << text;
    }
    std::filesystem::remove_all(dir);
}

// Helvetica as the forms name it (WinAnsi, the Latin-1 letters the words use): the width of a text in points,
// and the height of a line, its font box, which is how far the filled lines of a multi-line field stand apart.
class Helvetica
{
public:
    Helvetica()
    {
        HPDF_Doc doc = HPDF_New(nullptr, nullptr);
        HPDF_Font font = HPDF_GetFont(doc, "Helvetica", "WinAnsiEncoding");
        for (int c = 0; c < 256; ++c) {
            HPDF_BYTE b = static_cast<HPDF_BYTE>(c);
            m_widths[c] = HPDF_Font_TextWidth(font, &b, 1).width;
        }
        HPDF_Box box = HPDF_Font_GetBBox(font);
        m_lineHeight = (box.top - box.bottom) / 1000.0;
        HPDF_Free(doc);
    }
    double Width(const std::string& latin1, double size) const
    {
        double sum = 0;
        for (unsigned char c : latin1) sum += m_widths[c];
        return sum * size / 1000.0;
    }
    double LineHeight(double size) const { return m_lineHeight * size; }

private:
    double m_widths[256] = {};
    double m_lineHeight = 0;
};

// A text field of a blank form as the PDF declares it: its rectangle and its font size.
struct FormField
{
    bool found = false;
    double width = 0, height = 0, size = 0;
    bool multiline = false;
};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

FormField ReadFormField(const std::string& form, const std::string& name)
{
    const std::string pdf = FileBytes(std::string(ResourcePath("forms/" + form + ".pdf").utf8_str()));
    FormField f;
    const size_t at = pdf.find("/T (" + name + ")");
    if (at == std::string::npos) return f;
    const std::string dict = pdf.substr(at, pdf.find("endobj", at) - at);
    const size_t rect = dict.find("/Rect ["), da = dict.find("/DA (/Helv "), ff = dict.find("/Ff ");
    if (rect == std::string::npos || da == std::string::npos) return f;
    std::istringstream r(dict.substr(rect + 7)), d(dict.substr(da + 11));
    r.imbue(std::locale::classic());
    d.imbue(std::locale::classic());
    double x1, y1, x2, y2;
    if (!(r >> x1 >> y1 >> x2 >> y2) || !(d >> f.size)) return f;
    if (ff != std::string::npos) {
        long bits = 0;
        std::istringstream(dict.substr(ff + 4)) >> bits;
        f.multiline = (bits & 4096) != 0;
    }
    f.width = x2 - x1;
    f.height = y2 - y1;
    f.found = true;
    return f;
}

// The lines a text takes in a width when broken at its blanks, as a multi-line field fills.
std::vector<std::string> WrapAtBlanks(const Helvetica& font, const std::string& text, double width, double size)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && font.Width(candidate, size) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

struct WordsField
{
    const char* form;
    const char* field;
    const char* largest; // the largest amount the document prints in figures
};

// Whatever a field filled with an amount in words cannot hold is cut off on paper while the figures print
// whole: every amount the document can print must fit, at the field's font, inside its border (1 point) and
// the filler's margin (1 point more on each side), on the lines its height holds.
TEST_F(FormDataTest, AmountInWordsFitsItsField)
{
    const WordsField fields[] = {
        {"recibo", "totalletra", "999999999999999.99"},
        {"polizacheque", "importeletra", "999999999999999.99"},
        {"pagareindividual", "importeletra", "999999999999999.99"},
        {"pagaregrupal", "importeletra", "999999999999999.99"},
        {"contratoindividual", "montoletra", "999999999999999.99"},
        {"contratogrupal", "montoletra", "999999999999999.99"},
        {"contratoinversion", "montoletra", "999999999999.99"}, // its figures stop below a trillion
    };
    // Amounts whose words are long for their size: 454 is the widest group of three digits.
    const std::string amounts = "ARRAY[44454.00, 134444.00, 454454.77, 1444424.00, 1787777.77, 1454454.77, "
                                "777777777777.77, 454454454454.77, 999999999999.99, 454454454454454.77, "
                                "999999999999999.99]";
    const Helvetica font;
    for (const WordsField& w : fields) {
        SCOPED_TRACE(std::string(w.form) + " " + w.field);
        const FormField f = ReadFormField(w.form, w.field);
        ASSERT_TRUE(f.found);
        ASSERT_GT(f.size, 0);
        const double inside = f.width - 4;
        const int room = f.multiline ? static_cast<int>(std::floor((f.height - 2) / font.LineHeight(f.size))) : 1;
        for (const std::vector<std::string>& row :
             AdminRows("SELECT a::text, zimporteletra(a) FROM unnest(" + amounts + ") a WHERE a <= " + w.largest)) {
            const std::vector<std::string> lines = WrapAtBlanks(font, row[1], inside, f.size);
            EXPECT_LE(static_cast<int>(lines.size()), room) << row[0] << ": " << row[1];
            for (const std::string& line : lines) EXPECT_LE(font.Width(line, f.size), inside) << row[0] << ": " << line;
        }
    }
    // Every words field of the forms is in the table above.
    wxArrayString pdfs;
    wxDir::GetAllFiles(ResourcePath("forms"), &pdfs, "*.pdf", wxDIR_FILES);
    for (const wxString& path : pdfs) {
        const std::string pdf = FileBytes(std::string(path.utf8_str()));
        for (size_t at = pdf.find("/T ("); at != std::string::npos; at = pdf.find("/T (", at + 1)) {
            const std::string name = pdf.substr(at + 4, pdf.find(')', at) - at - 4);
            if (name.size() < 5 || name.compare(name.size() - 5, 5, "letra") != 0) continue;
            const std::string form(wxFileName(path).GetName().utf8_str());
            bool listed = false;
            for (const WordsField& w : fields) listed = listed || (form == w.form && name == w.field);
            EXPECT_TRUE(listed) << form << " " << name;
        }
    }
}

} // namespace
