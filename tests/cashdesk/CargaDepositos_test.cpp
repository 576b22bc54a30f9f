// The bulk deposit file read without a window: encodings, line ends, fields, dates and amounts over a table
// of files; then the clients and contracts found for the rows.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>
#include "CajaTestSupport.h"
#include "cashdesk/CargaDepositos.h"
#include "common/Text.h"

namespace {

// One row as expected: its line, key, product, amount, date ("dd/mm/yyyy", "00/00/0000" for none),
// concept and reason, texts in UTF-8.
struct Fila
{
    int linea;
    // Both texts are compared as the reader leaves them: the product comes out in capitals ("aa"
    // in the Latin-1 case gives "AA"), while the key of each row here equals its text in the file.
    const char *clave, *producto;
    // 0 when the amount can't be read or the line has the wrong number of fields. A negative
    // amount is still read as such, as the -50 of the "amounts" case shows.
    double importe;
    // A null concept leaves that comparison out. An empty error means the row was read without
    // complaint.
    const char *fecha, *concepto, *error;
};

struct Archivo
{
    // Put on the trace, so a failure tells which file of the table it belongs to.
    const char* nombre;
    std::string bytes;
    std::vector<Fila> filas;
};

// Latin-1 text as UTF-16LE with its mark.
std::string Utf16(const std::string& latin1)
{
    std::string out("\xFF\xFE");
    for (char c : latin1) {
        out.push_back(c);
        // A Latin-1 byte equals its code point, so the high byte of the UTF-16 unit is zero: \xD1
        // becomes \xD1 \x00. Text in UTF-8 passed here would come out as other characters.
        out.push_back('\0');
    }
    return out;
}

// A whole line without its line end, so each case chooses its own: for 2 it is
// "MTZ000002|AA|200|05/03/2016|DEPOSITO 2". The zeros are fixed, so only a single digit keeps the
// key at nine characters.
std::string Campos5(int n)
{
    return "MTZ00000" + std::to_string(n) + "|AA|" + std::to_string(100 * n) + "|05/03/2016|DEPOSITO " +
           std::to_string(n);
}

} // namespace

TEST(CargaDepositos, ReadsEachLineAsOneRecordWhateverTheFileLooksLike)
{
    // One character above the 258 that the refusal names, so this is the shortest concept to be
    // refused.
    const std::string largo(259, 'X');
    // A line with the wrong number of fields keeps just its key, but empty fields after the fifth
    // don't count: "X||" passes and "X|Y" is refused. A blank line gives no row yet takes a
    // number, so rows around one are 2 and 4. Literals such as "\xD1" "A" are split because the A
    // would otherwise be taken as another digit of the hex escape.
    const std::vector<Archivo> archivos = {
        {"five fields", "MTZ000001|AA|1,250.50|05/03/2016|PAGO DE NOMINA\n",
         {{1, "MTZ000001", "AA", 1250.50, "05/03/2016", "PAGO DE NOMINA", ""}}},
        {"a short line, then a whole one", "MTZ000001|AA|100|05/03/2016\n" + Campos5(2) + "\n",
         {{1, "MTZ000001", "", 0, "00/00/0000", "", "La línea tiene 4 campos, se esperan 5"},
          {2, "MTZ000002", "AA", 200, "05/03/2016", "DEPOSITO 2", ""}}},
        {"a sixth field", "MTZ000001|AA|100|05/03/2016|X|Y\n",
         {{1, "MTZ000001", "", 0, "00/00/0000", "", "La línea tiene 6 campos, se esperan 5"}}},
        {"separators at the end, an empty concept", "MTZ000001|AA|100|05/03/2016|X||\nMTZ000002|AA|100|05/03/2016|\n",
         {{1, "MTZ000001", "AA", 100, "05/03/2016", "X", ""}, {2, "MTZ000002", "AA", 100, "05/03/2016", "", ""}}},
        {"Latin-1", "MTZ000002|aa|10|01/12/2026|PE\xD1" "A\n",
         {{1, "MTZ000002", "AA", 10, "01/12/2026", "PEÑA", ""}}},
        {"UTF-8 with its mark", "\xEF\xBB\xBFMTZ000002|AA|10|01/12/2026|PE\xC3\x91" "A\n",
         {{1, "MTZ000002", "AA", 10, "01/12/2026", "PEÑA", ""}}},
        {"UTF-8 without a mark, a character Latin-1 lacks", "MTZ000002|AA|10|01/12/2026|PE\xC3\x91" "A \xE2\x82\xAC\n",
         {{1, "MTZ000002", "AA", 10, "01/12/2026", "PEÑA ?", ""}}},
        {"UTF-16 with its mark", Utf16("M|AA|1|1/1/2026|\xD1\r\n"), {{1, "M", "AA", 1, "01/01/2026", "Ñ", ""}}},
        {"CR, LF and CR LF", Campos5(1) + "\r" + Campos5(2) + "\n" + Campos5(3) + "\r\n" + Campos5(4),
         {{1, "MTZ000001", "AA", 100, "05/03/2016", "DEPOSITO 1", ""},
          {2, "MTZ000002", "AA", 200, "05/03/2016", "DEPOSITO 2", ""},
          {3, "MTZ000003", "AA", 300, "05/03/2016", "DEPOSITO 3", ""},
          {4, "MTZ000004", "AA", 400, "05/03/2016", "DEPOSITO 4", ""}}},
        {"blank lines keep the numbering", "\n" + Campos5(1) + "\r\n  \r\n" + Campos5(2) + "\n\n",
         {{2, "MTZ000001", "AA", 100, "05/03/2016", "DEPOSITO 1", ""},
          {4, "MTZ000002", "AA", 200, "05/03/2016", "DEPOSITO 2", ""}}},
        {"dates", "A|AA|1|5/3/2016|X\nB|AA|1|05/03/16|X\nC|AA|1|31/02/2016|X\nD|AA|1|29/02/2016|X\nE|AA|1|2016-03-05|X\n"
                  "F|AA|1||X\nG|AA|1|5/3/216|X\n",
         {{1, "A", "AA", 1, "05/03/2016", "X", ""},
          {2, "B", "AA", 1, "05/03/2016", "X", ""},
          {3, "C", "AA", 1, "00/00/0000", "X", "La fecha \"31/02/2016\" no es válida"},
          {4, "D", "AA", 1, "29/02/2016", "X", ""},
          {5, "E", "AA", 1, "00/00/0000", "X", "La fecha \"2016-03-05\" no es válida"},
          {6, "F", "AA", 1, "00/00/0000", "X", "La fecha \"\" no es válida"},
          {7, "G", "AA", 1, "00/00/0000", "X", "La fecha \"5/3/216\" no es válida"}}},
        {"amounts", "A|AA| 1,250.50 |01/01/2026|X\nB|AA|-50|01/01/2026|X\nC|AA|abc|01/01/2026|X\n",
         {{1, "A", "AA", 1250.50, "01/01/2026", "X", ""},
          {2, "B", "AA", -50, "01/01/2026", "X", ""},
          {3, "C", "AA", 0, "01/01/2026", "X", "El importe \"abc\" no es válido"}}},
        {"texts longer than their fields",
         "K123456789012345678901|AA|1|01/01/2026|X\nK|PRODUCTO|1|01/01/2026|X\nK|AA|1|01/01/2026|" + largo +
             "\n|AA|1|01/01/2026|X\nK||1|01/01/2026|X\n",
         {{1, "K123456789012345678901", "AA", 1, "01/01/2026", "X", "La clave pasa de 20 caracteres"},
          {2, "K", "PRODUCTO", 1, "01/01/2026", "X", "El producto pasa de 7 caracteres"},
          {3, "K", "AA", 1, "01/01/2026", nullptr, "El concepto pasa de 258 caracteres"},
          {4, "", "AA", 1, "01/01/2026", "X", "No ha especificado la clave del cliente"},
          {5, "K", "", 1, "01/01/2026", "X", "No ha especificado el producto"}}},
        {"an empty file", "", {}},
    };
    for (const Archivo& a : archivos) {
        SCOPED_TRACE(a.nombre);
        const std::vector<RenglonDeposito> leidos = LeeArchivoDepositos(a.bytes);
        // A fatal check, since the loop below indexes both lists by the same position. It also
        // ends the test, so the files after this one in the table are not tried.
        ASSERT_EQ(leidos.size(), a.filas.size());
        for (size_t i = 0; i < leidos.size(); ++i) {
            const RenglonDeposito& r = leidos[i];
            const Fila& f = a.filas[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(r.linea, f.linea);
            // The expected texts are UTF-8 and the rows hold Latin-1, so they are converted before
            // comparing. Compared raw, "PEÑA" would differ in its bytes.
            EXPECT_EQ(r.clave, Latin1(f.clave));
            EXPECT_EQ(r.producto, Latin1(f.producto));
            EXPECT_EQ(r.importe, f.importe);
            EXPECT_STREQ(r.fecha.Texto, f.fecha);
            if (f.concepto) {
                EXPECT_EQ(r.concepto, Latin1(f.concepto));
            }
            EXPECT_EQ(r.error, Latin1(f.error));
            // Only once its client and contract are found may a row be added.
            EXPECT_FALSE(r.SeAgrega());
            // Works on a copy with both ids filled in, which leaves the error and the amount to
            // decide. The -50 row has no error and still may not be added, hence the second half
            // of the condition below.
            RenglonDeposito buscado = r;
            buscado.clienteID = buscado.contratoID = 1;
            EXPECT_EQ(buscado.SeAgrega(), !*f.error && f.importe > 0);
        }
    }
}

// The amount field is read whole or refuses its row: a text only partly an amount would post another figure.
TEST(CargaDepositos, AnAmountFieldIsReadWholeOrRefusesItsRow)
{
    const struct
    {
        const char* texto;
        // The mark is free to use because no accepted amount in this table is negative.
        double importe; // -1: refused
    } casos[] = {
        {"1,250.50", 1250.50}, {"250", 250},       {"0.5", 0.5},        {"12,345,678.90", 12345678.90},
        {"999.99", 999.99},    {"1 250.50", -1},   {"1.250,50", -1},    {"250.00-", -1},
        {"12,50", -1},         {"100.005", -1},    {"abc", -1},         {"12abc", -1},
        {"1,2345.00", -1},     {",250", -1},       {"1250,000", -1},    {"1,250,00", -1},
        {"+250", -1},          {"", -1},           {"1.2.3", -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The other four fields are valid, so a refusal can come only from the amount.
        std::vector<RenglonDeposito> r = LeeArchivoDepositos(std::string("K|AA|") + c.texto + "|01/01/2026|X\n");
        ASSERT_EQ(r.size(), 1u);
        // With the ids set, SeAgrega() answers for the amount alone; left at zero they would make
        // it false in the accepted cases too.
        r[0].clienteID = r[0].contratoID = 1;
        if (c.importe < 0) {
            EXPECT_EQ(r[0].error, Latin1(("El importe \"" + std::string(c.texto) + "\" no es válido").c_str()));
            // A refused amount stays at 0, with no part of the text kept: "12abc" must not leave
            // 12.
            EXPECT_EQ(r[0].importe, 0);
            EXPECT_FALSE(r[0].SeAgrega());
        } else {
            EXPECT_EQ(r[0].error, "");
            EXPECT_EQ(r[0].importe, c.importe);
            EXPECT_TRUE(r[0].SeAgrega());
        }
    }
}

TEST(CargaDepositos, DecodesTheUnicodeEncodingsAMarkNames)
{
    const struct
    {
        const char* nombre;
        // The UTF-16 and UTF-32 cases give their length because they contain zero bytes, where a
        // plain literal would end. The UTF-32LE mark begins with the UTF-16LE one, so the decoder
        // has to tell the two apart.
        std::string bytes;
    } casos[] = {
        {"UTF-8", "\xEF\xBB\xBF\xC3\x91u"},
        {"UTF-16LE", std::string("\xFF\xFE\xD1\0u\0", 6)},
        {"UTF-16BE", std::string("\xFE\xFF\0\xD1\0u", 6)},
        {"UTF-32LE", std::string("\xFF\xFE\0\0\xD1\0\0\0u\0\0\0", 12)},
        {"UTF-32BE", std::string("\0\0\xFE\xFF\0\0\0\xD1\0\0\0u", 12)},
        {"UTF-8, no mark", "\xC3\x91u"},
        {"Latin-1", "\xD1u"},
    };
    // Each case spells the same two characters, so one expected value serves the whole table.
    // Without a mark, \xC3\x91 is valid UTF-8, while \xD1 followed by "u" is not and is read as
    // Latin-1.
    for (const auto& c : casos) EXPECT_EQ(ToLatin1CString(DecodeTextBytes(c.bytes)), "\xD1u") << c.nombre;
    // A character beyond the first plane, written as a surrogate pair, is one character.
    EXPECT_EQ(DecodeTextBytes(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)).length(), 1u);
}

// A suite of its own because googletest doesn't let TEST and TEST_F share a suite name; the
// reading tests above do without this fixture.
class CargaDepositosDb : public CajaTest
{
};

TEST_F(CargaDepositosDb, FindsTheClientByKeyAndItsActiveContractOfTheProduct)
{
    const std::string k2 = Key(2), k3 = Key(3);
    // A client of another key whose investment runs: its balance is its amount, no deposit goes into it.
    const std::string invierte =
        Scalar("SELECT clienteid FROM contrato WHERE productopid = 'PF' AND estatuscontratoid = 1 "
               "AND clienteid NOT IN (2, 3) ORDER BY contratoid LIMIT 1");
    // Stops here if the data has no such client: std::stoi below throws on an empty text.
    ASSERT_FALSE(invierte.empty());
    std::string typed = k2;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string archivo = typed + "|AA|100|01/12/2026|A\n" + // found, the key typed in small letters
                          "mtz-no-existe|AA|100|01/12/2026|B\n" + // no such client
                          k2 + "|PF|100|01/12/2026|C\n" +          // only an investment waiting for its funding
                          k3 + "|ps|100|31/02/2026|D\n" +          // refused for its date, its client still shown
                          k2 + "|AA|50|01/12/2026|E\n" +           // the same client again, looked up once
                          Key(std::stoi(invierte)) + "|PF|100|01/12/2026|F\n"; // only a running investment
    std::vector<RenglonDeposito> r = LeeArchivoDepositos(archivo);
    ASSERT_EQ(r.size(), 6u);
    // Must exist before the search runs, since the commands and texts checked at the end are those
    // it captures.
    EchoCapture echo;
    BuscaClientesDepositos(r);
    EXPECT_EQ(r[0].clienteID, 2);
    // The search replaces the key typed in small letters with the client's own.
    EXPECT_EQ(r[0].clave, k2);
    EXPECT_EQ(r[0].nombre, Latin1("MARÍA GUADALUPE HERNÁNDEZ LÓPEZ"));
    EXPECT_EQ(r[0].contratoID, Contract(2, "AA"));
    EXPECT_TRUE(r[0].SeAgrega());
    EXPECT_EQ(r[1].clienteID, 0);
    // A key that finds nobody is quoted as typed.
    EXPECT_EQ(r[1].error, Latin1("La clave mtz-no-existe no es de ningún cliente"));
    EXPECT_EQ(r[2].clienteID, 2);
    EXPECT_EQ(r[2].contratoID, 0);
    EXPECT_EQ(r[2].error, "El cliente no tiene un contrato activo del producto PF");
    EXPECT_EQ(r[3].clienteID, 3);
    EXPECT_EQ(r[3].contratoID, Contract(3, "PS"));
    // The search fills in client and contract but keeps the error set while reading, so the teller
    // sees whose row has the bad date.
    EXPECT_EQ(r[3].error, Latin1("La fecha \"31/02/2026\" no es válida"));
    EXPECT_EQ(r[4].contratoID, Contract(2, "AA"));
    EXPECT_EQ(r[5].clienteID, std::stoi(invierte));
    EXPECT_EQ(r[5].contratoID, 0);
    EXPECT_EQ(r[5].error, "El cliente no tiene un contrato activo del producto PF");
    EXPECT_FALSE(r[5].SeAgrega());
    const std::vector<std::string> commands = echo.Commands();
    // Six rows hold four different keys: the first, third and fifth share one, though the first is
    // in small letters. Each key is looked up once, whether it finds a client or not.
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const std::string& c) { return c.find("scliente('") != std::string::npos; }),
              4);
    const std::string text = echo.Text();
    // This check also guards the next: if the query were absent, the search for a second one would
    // start again from the beginning and pass.
    EXPECT_NE(text.find("select * from fcontratocargadep(2, 'AA')\n"), std::string::npos);
    EXPECT_EQ(text.find("fcontratocargadep(2, 'AA')", text.find("fcontratocargadep(2, 'AA')") + 1), std::string::npos);
    // Searched as one text, so these lines must come in this order with nothing between them.
    EXPECT_NE(text.find("Cliente-> " + k2 + "   ClienteID  2\nEL DEPOSI ES 100\n100.00\nFecha --> 01/12/2026\nContratoID " +
                        std::to_string(Contract(2, "AA")) + "\n"),
              std::string::npos);
}
