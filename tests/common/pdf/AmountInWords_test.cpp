// The amount in Spanish words that every receipt, form and cheque prints.
#include <gtest/gtest.h>
#include "common/Text.h"
#include "support/DbFixture.h"

namespace {

// Checks the database function zimporteletra, which spells an amount in pesos, by running one
// SELECT per case and comparing the answer with the expected words. The words are typed in UTF-8
// and converted with Latin1 before comparing, since accented letters such as the Ú in VEINTIÚN
// differ in bytes.
class AmountInWordsTest : public DbTest
{
};

struct WordsCase
{
    // Pasted unquoted into the SQL, so the server reads 0.005 as an exact decimal and no double is
    // involved.
    const char* amount;
    const char* words; // UTF-8; the database answers in Latin-1
};

TEST_F(AmountInWordsTest, PesosInWordsAndCentsOverOneHundred)
{
    // PESO is singular for exactly one; 101 and 1000001 end in UN PESOS. DE appears when nothing
    // follows the millions, so 2000000 has it and 1001000.99 does not.
    const WordsCase cases[] = {
        {"0.50", "CERO PESOS 50/100 M.N."},
        {"1.00", "UN PESO 00/100 M.N."},
        {"15.00", "QUINCE PESOS 00/100 M.N."},
        {"21.00", "VEINTIÚN PESOS 00/100 M.N."},
        {"100.00", "CIEN PESOS 00/100 M.N."},
        {"101.00", "CIENTO UN PESOS 00/100 M.N."},
        {"1000.00", "UN MIL PESOS 00/100 M.N."},
        {"1001000.99", "UN MILLÓN UN MIL PESOS 99/100 M.N."},
        {"2000000.00", "DOS MILLONES DE PESOS 00/100 M.N."},
        {"1500.50", "UN MIL QUINIENTOS PESOS 50/100 M.N."},
        {"0", "CERO PESOS 00/100 M.N."},
        {"16.00", "DIECISÉIS PESOS 00/100 M.N."},
        {"31.00", "TREINTA Y UN PESOS 00/100 M.N."},
        {"110.00", "CIENTO DIEZ PESOS 00/100 M.N."},
        {"999.99", "NOVECIENTOS NOVENTA Y NUEVE PESOS 99/100 M.N."},
        {"21000.00", "VEINTIÚN MIL PESOS 00/100 M.N."},
        {"100000.00", "CIEN MIL PESOS 00/100 M.N."},
        {"1000000.00", "UN MILLÓN DE PESOS 00/100 M.N."},
        {"1000001.00", "UN MILLÓN UN PESOS 00/100 M.N."},
        {"1263.15", "UN MIL DOSCIENTOS SESENTA Y TRES PESOS 15/100 M.N."},
        {"2500000000000.00", "DOS BILLONES QUINIENTOS MIL MILLONES DE PESOS 00/100 M.N."},
        {"0.005", "CERO PESOS 01/100 M.N."},           // rounded to the cent
        {"-3.50", "MENOS TRES PESOS 50/100 M.N."},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(AdminScalar(std::string("SELECT zimporteletra(") + c.amount + ")"), Latin1(c.words)) << c.amount;
    EXPECT_EQ(AdminScalar("SELECT zimporteletra(NULL) IS NULL"), "t");
}

} // namespace
