// Age, RFC and CURP as the database computes them for the natural-person file, sent as the window sends them
// (names as typed, quotes escaped). The expected codes were worked out by hand from the published rules
// (db/clients/REGLAS.md); the first RFC is the tax authority's own published example.
#include <gtest/gtest.h>
#include <string>
#include "common/Command.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "support/DbFixture.h"

namespace {

// The fixture turns a row of test data into a command, runs it on the login role's session and
// hands back the first value as UTF-8, the encoding of the expected codes written in the tests.
// Rfc and Curp only build the text; Value does the round trip for them and for the age test.
class IdentidadTest : public DbTest
{
protected:
    // One value of a call sent on the session (the login role), in UTF-8.
    std::string Value(const std::string& command)
    {
        RunCommand(command, Echo::None);
        // An answer without rows becomes "<no row>", which equals no expected code, so the
        // comparison fails with a readable text instead of reading row 0 of an empty result.
        std::string v = ResultRows() > 0 ? std::string(ResultString(0, 0).utf8_str()) : "<no row>";
        // The value is already copied into v here, so the session's result can be let go before
        // the next command.
        SetSessionResult(nullptr);
        return v;
    }
    std::string Rfc(const char* paterno, const char* materno, const char* nombre, const char* fecha)
    {
        // The names are converted to LATIN1 before they enter the command, and FormatCommand
        // escapes their quotes: the apostrophe of "d'angelo" would otherwise end the literal
        // early. The date is plain digits and dashes and goes as it is.
        return Value(FormatCommand("select * from frfc('%s', '%s', '%s', '%s')", Latin1(paterno), Latin1(materno),
                                   Latin1(nombre), fecha));
    }
    std::string Curp(const char* paterno, const char* materno, const char* nombre, const char* fecha, int sexo,
                     int estado)
    {
        // In the cases below sexo 1 gives the letter M and 0 gives H; estado is the state's id,
        // not its two-letter code.
        return Value(FormatCommand("select * from fcurp('%s', '%s', '%s', '%s', %i, %i)", Latin1(paterno),
                                   Latin1(materno), Latin1(nombre), fecha, sexo, estado));
    }
};

// A person, the code expected and, in porque, the rule the row stands for, which is printed when
// the comparison fails.
struct Caso
{
    const char* paterno;
    const char* materno;
    const char* nombre;
    const char* fecha;
    const char* esperado;
    const char* porque;
};

} // namespace

TEST_F(IdentidadTest, TheRfcFollowsThePublishedRules)
{
    // Traced on the first row: GO from Gómez, D from Díaz and E from Emma give GODE, 1956-12-31
    // gives 561231, and GR8 closes the code.
    const Caso casos[] = {
        {"Gómez", "Díaz", "Emma", "1956-12-31", "GODE561231GR8", "the published example"},
        {"hernández", "lópez", "maría guadalupe", "1985-03-12", "HELG850312C25", "lower case, accents, MARIA skipped"},
        {"HERNANDEZ", "LOPEZ", "MARIA GUADALUPE", "1985-03-12", "HELG850312C25", "the same without accents"},
        {"de la Fuente", "del Río", "José María", "1990-06-15", "FURM900615V25", "particles dropped, JOSE skipped"},
        {"Núñez", "Aguilar", "Valeria", "2012-01-23", "NUAV120123K4A", "Ñ in the homoclave, born after 2000"},
        {"d'angelo", "ruiz", "francesca", "1987-05-19", "DARF870519MV2", "the apostrophe dropped"},
        {"Ruiz", "", "Ana", "1954-05-31", "RUAN540531MX6", "no maternal surname"},
        {"", "Flores", "Luis", "2001-01-01", "FLLU0101015C0", "no paternal surname"},
        {"Li", "Wong", "Mei", "1988-08-08", "LWME880808JR6", "a paternal surname of two letters"},
        {"Puentes", "Torres", "Oscar", "1975-02-10", "PUTX750210QC1", "an inconvenient word ends in X"},
        {"Cuapio", "Meneses", "Alejandro", "1984-02-29", "CUMA840229GQA", "29 February"},
        {"peña", "de la o", "josé luis", "2000-02-29", "PEOL000229DQ2", "Ñ as X, MARIA/JOSE, 29 February 2000"},
        {"Ruíz", "", "María", "1954-05-31", "RUMA540531AI6", "MARIA alone is the name"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Rfc(c.paterno, c.materno, c.nombre, c.fecha), c.esperado) << c.porque;
}

TEST_F(IdentidadTest, TheCurpFollowsThePublishedRules)
{
    // The CURP also depends on sex and state, so they are added around the same Caso.
    struct CasoCurp
    {
        Caso caso;
        int sexo, estado;
    };
    // Traced on the first row: HELG850312, M for sexo 1, PL for state 21, then the first inner
    // consonants of hernández, lópez and guadalupe, R, P and D, and 05 at the end.
    const CasoCurp casos[] = {
        {{"hernández", "lópez", "maría guadalupe", "1985-03-12", "HELG850312MPLRPD05", "woman of Puebla"}, 1, 21},
        {{"gomez", "diaz", "emma", "1956-12-31", "GODE561231MDFMZM01", "Mexico City's code"}, 1, 9},
        {{"Cuapio", "Meneses", "Alejandro", "1984-02-29", "CUMA840229HTLPNL01", "man of Tlaxcala, 29 February"}, 0, 29},
        {{"Puentes", "Torres", "Oscar", "1975-02-10", "PXTO750210HPLNRS06", "inconvenient word: second letter X"}, 0, 21},
        {{"peña", "", "josé luis", "2000-02-29", "PEXL000229HNEXXSA8", "Ñ as X, one surname, no state, A from 2000"}, 0, 0},
        {{"hernández", "lópez", "maría guadalupe", "1985-03-12", "HELG850312MNERPD08", "a state no one has: NE"}, 1, 999},
    };
    for (const CasoCurp& c : casos)
        EXPECT_EQ(Curp(c.caso.paterno, c.caso.materno, c.caso.nombre, c.caso.fecha, c.sexo, c.estado), c.caso.esperado)
            << c.caso.porque;
    // A state without a code of its own is NE too.
    AdminExec("INSERT INTO estado (estadoid, clave, nombre) VALUES (90, '', 'EXTRANJERO')");
    // Four letters, six digits and the sex letter fill positions 0 to 10, so the state's code is
    // the two characters from position 11. The rest of this CURP is not compared.
    EXPECT_EQ(Curp("Ruiz", "", "Ana", "1954-05-31", 1, 90).substr(11, 2), "NE");
}

TEST_F(IdentidadTest, TheAgeIsTheYearsCompletedToday)
{
    // A date plus or minus an interval is a timestamp in PostgreSQL, so the whole expression is
    // put in parentheses and cast back to a date.
    const auto age = [&](const char* expression) {
        return Value(std::string("select * from fedad((") + expression + ")::date)");
    };
    EXPECT_EQ(age("current_date - interval '30 years'"), "30");
    // Born one day later than the case above, the person has the thirtieth birthday tomorrow and
    // has completed 29 years.
    EXPECT_EQ(age("current_date - interval '30 years' + interval '1 day'"), "29");
    EXPECT_EQ(age("current_date"), "0");
    // A birth date of tomorrow gives 0, not a negative age.
    EXPECT_EQ(age("current_date + 1"), "0");
    // As the window sends it.
    EXPECT_EQ(Value("select * from fedad('1900-01-01')"),
              AdminScalar("SELECT date_part('year', age(current_date, date '1900-01-01'))::int"));
}
