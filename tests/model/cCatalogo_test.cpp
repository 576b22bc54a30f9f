// The catalogue rows the cache holds (two-column entries, states, events, formulas, instruments, localities)
// against their select functions, and the rows the rest of the system relies on.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cCatalogo.h"
#include "model/cEstado.h"
#include "model/cEvento.h"
#include "model/cFormula.h"
#include "model/cInstrumento.h"
#include "model/cLocalidad.h"
#include "support/DbFixture.h"

// Reads catalogue rows through the records' own row readers and compares the fields. Some tests
// call the installed select functions, to check the rows the program depends on; others select
// literal values, to feed a reader awkward input such as commas, empty texts or overlong
// descriptions. Both go through the one session result, which each new command replaces, so a
// value needed later is copied out first.
class CatalogRows : public DbTest
{
protected:
    // id -> description of a two-column catalogue, read as its loader reads it.
    std::map<int, std::string> Catalog(const std::string& command, size_t width = 81)
    {
        RunCommand(command, Echo::None);
        std::map<int, std::string> rows;
        for (int r = 0; r < ResultRows(); ++r) {
            cCatalogo entry;
            // The width counts the terminating zero: 31 keeps 30 characters, and by the same rule
            // 81 keeps 80.
            ReadCatalogoRow(entry, r, width);
            // A repeated id would overwrite the earlier row here, so duplicates do not show in the
            // map.
            rows[entry.Id] = entry.Descripcion;
        }
        // The rows are already copied into strings, so dropping the result leaves the returned map
        // intact.
        SetSessionResult(nullptr);
        return rows;
    }
};

// Every function is asked twice where it has enough rows: with null for the whole list, and with
// one id for a single row.
TEST_F(CatalogRows, EveryTwoColumnCatalogueAnswersItsSelect)
{
    const char* functions[] = {"sregion", "sdepartamento", "sclasificacioncredito", "sclasificacionproducto",
                               "scondicionpago", "sestadocivil", "sestatuscliente", "sestatusprestamo", "sfinalidad",
                               "smedioseentero", "smotivobaja", "smotivoingreso", "snivelestudio", "spersona",
                               "sregimenbienes", "stipoasentamiento", "stipocliente", "stipogarantia",
                               "stipotablaamortizacion", "stipoVivienda", "scalificacionburo", "stipointegrante",
                               "sestatuscontrato", "snivelriesgo"};
    for (const char* f : functions) {
        RunCommand(std::string("select * from ") + f + "(null);", Echo::None);
        EXPECT_EQ(ResultColumns(), 2) << f;
        // Ascending ids, one of them asked for alone.
        int previous = 0;
        for (int r = 0; r < ResultRows(); ++r) {
            // Strictly greater, starting from 0: this proves the order and also that ids are
            // positive and not repeated.
            EXPECT_GT(ResultInt(r, 0), previous) << f;
            previous = ResultInt(r, 0);
        }
        // A catalogue with one row or none skips the single-id check; the second row is used so
        // that an answer that merely returned the first one would fail.
        if (ResultRows() > 1) {
            // Copied into a string because the next command replaces the result it comes from.
            std::string second = ResultValue(1, 1);
            int id = ResultInt(1, 0);
            RunCommand(std::string("select * from ") + f + "(" + std::to_string(id) + ");", Echo::None);
            ASSERT_EQ(ResultRows(), 1) << f;
            EXPECT_EQ(second, ResultValue(0, 1)) << f;
        }
    }
    // The product classification list is ordered by its output name.
    RunCommand("select * from sclasificacionproducto(null) order by clasificacionproductoid;", Echo::None);
    EXPECT_GE(ResultRows(), 2);
}

// These ids and texts are fixed points: renumbering or renaming one of them in the catalogue data
// breaks this test.
TEST_F(CatalogRows, ReservedEntriesTheProgramReliesOn)
{
    // Indexing the map with a missing id gives an empty string, so a lost entry fails the
    // comparison instead of throwing.
    EXPECT_EQ(Catalog("select * from spersona(null);")[2], "MORAL");
    auto estatus = Catalog("select * from sestatuscliente(null);");
    // Only the presence of these ids is required; their descriptions may change without failing
    // here.
    for (int id : {1, 2, 3, 4}) EXPECT_TRUE(estatus.count(id)) << id;
    EXPECT_EQ(Catalog("select * from sestadocivil(null);")[2], "CASADO(A)");
    EXPECT_TRUE(Catalog("select * from sregimenbienes(null);").count(1));
    auto contrato = Catalog("select * from sestatuscontrato(null);");
    EXPECT_EQ(contrato[3], "CANCELADO");
    EXPECT_EQ(contrato[4], "POR DEPOSITAR");
    auto prestamo = Catalog("select * from sestatusprestamo(null);");
    for (int id : {1, 2, 5, 7}) EXPECT_TRUE(prestamo.count(id)) << id;
    EXPECT_TRUE(Catalog("select * from stipointegrante(null);").count(4));
    EXPECT_EQ(Catalog("select * from sclasificacionproducto(null);")[2], "INVERSION");

    // Transfers and cheques are the two highest cash instruments.
    RunCommand("select * from sinstrumento(null);", Echo::None);
    int n = ResultRows();
    // With three rows or more, the last, the one before it and the first are different rows.
    ASSERT_GE(n, 3);
    cInstrumento last, beforeLast;
    // Both are found by position from the end, so a new instrument with a higher id would shift
    // them and fail the checks below.
    last.ReadRow(n - 1);
    beforeLast.ReadRow(n - 2);
    EXPECT_EQ(beforeLast.InstrumentoID, 15);
    EXPECT_STREQ(beforeLast.Descripcion, "TRANSFERENCIA");
    EXPECT_EQ(last.InstrumentoID, 16);
    EXPECT_STREQ(last.Descripcion, "CHEQUE");
    cInstrumento note;
    note.ReadRow(0);
    EXPECT_DOUBLE_EQ(note.Valor, 1000.00);
}

TEST_F(CatalogRows, DescriptionsAreCutToTheCatalogueWidth)
{
    RunCommand(Latin1("select 7, 'ÁRBOL DE UNA DESCRIPCIÓN QUE PASA DE LOS TREINTA CARACTERES';"), Echo::None);
    cCatalogo entry;
    ReadCatalogoRow(entry, 0, 31);
    EXPECT_EQ(entry.Id, 7);
    // The cut falls after exactly 30 bytes. It matches 30 letters only because the text is
    // Latin-1, where each accented letter is one byte; in UTF-8 the two accents would take two
    // more.
    EXPECT_EQ(std::string(entry.Descripcion), Latin1("ÁRBOL DE UNA DESCRIPCIÓN QUE P"));
    EXPECT_EQ(std::string(entry.Descripcion).size(), 30u);
    // An empty id column reads as id 0.
    RunCommand("select '', 'SIN ID';", Echo::None);
    ReadCatalogoRow(entry, 0);
    EXPECT_EQ(entry.Id, 0);
    EXPECT_STREQ(entry.Descripcion, "SIN ID");
}

TEST_F(CatalogRows, StatesCarryTheirCurpCode)
{
    RunCommand("select * from sestado(null);", Echo::None);
    // Fatal, because the map lookups below would quietly create blank states for missing ids.
    ASSERT_EQ(ResultRows(), 32);
    std::map<int, cEstado> estados;
    for (int r = 0; r < ResultRows(); ++r) {
        cEstado e;
        e.ReadRow(r);
        // Indexing creates an empty record for the id, and CopyFrom then fills it.
        estados[e.EstadoID].CopyFrom(e);
    }
    EXPECT_STREQ(estados[21].Clave, "PL");
    EXPECT_STREQ(estados[21].Nombre, "PUEBLA");
    EXPECT_STREQ(estados[9].Clave, "DF");
    EXPECT_EQ(std::string(estados[9].Nombre), Latin1("CIUDAD DE MÉXICO"));
    // Reading and copying a row does not count as an edit, so the record has nothing to save.
    EXPECT_EQ(estados[9].Modified, 0);
}

TEST_F(CatalogRows, EventColumnsThreeAndFourLandInTheirFields)
{
    // The values differ from column to column, so two swapped fields would show up; 33 and 44
    // stand in the fourth and fifth result columns.
    RunCommand("select 9, 1, 'LLAMADA', 33, 44, 5, 6, 7;", Echo::None);
    cEvento e;
    e.ReadRow(0);
    EXPECT_EQ(e.EventoID, 9);
    EXPECT_EQ(e.Columna1, 1);
    EXPECT_STREQ(e.Nombre, "LLAMADA");
    EXPECT_EQ(e.Columna3, 33);
    EXPECT_EQ(e.Columna4, 44);
    EXPECT_EQ(e.Columna7, 7);
    // The copy is checked too, since CopyFrom could mix up the fields even when ReadRow has them
    // right.
    cEvento copy;
    copy.CopyFrom(e);
    EXPECT_EQ(copy.Columna3, 33);
    EXPECT_EQ(copy.Columna4, 44);

    RunCommand("select * from sevento(null);", Echo::None);
    ASSERT_GE(ResultRows(), 5);
    e.ReadRow(0);
    EXPECT_EQ(e.EventoID, 1);
    EXPECT_STREQ(e.Nombre, "LLAMADA TELEFONICA");
}

// The two records convert numbers differently: a formula figure is plain text to number, while an
// instrument value accepts thousands separators.
TEST_F(CatalogRows, FormulaFiguresAreReadAsTheyComeAndInstrumentValuesAsAmounts)
{
    RunCommand("select 3, 'X', 'texto', '1,500.25', '2.125', '', 'abc', '7.5', '360';", Echo::None);
    cFormula f;
    f.ReadRow(0);
    EXPECT_DOUBLE_EQ(f.Columna3, 1.0); // the conversion stops at the comma
    EXPECT_DOUBLE_EQ(f.Columna4, 2.125); // not rounded
    // An empty text, and below it the text abc, both convert to 0 without an error.
    EXPECT_DOUBLE_EQ(f.Columna5, 0.0);
    EXPECT_DOUBLE_EQ(f.Columna6, 0.0);
    EXPECT_EQ(f.Columna8, 360);
    cFormula copy;
    copy.CopyFrom(f);
    EXPECT_DOUBLE_EQ(copy.Columna4, 2.125);
    EXPECT_STREQ(copy.Texto, "texto");

    RunCommand("select 1, 'BILLETE', '1,000.00';", Echo::None);
    cInstrumento i;
    i.ReadRow(0);
    // The comma is accepted here, giving 1000; read as a formula figure, the same text would give
    // 1.
    EXPECT_DOUBLE_EQ(i.Valor, 1000.00);

    RunCommand("select * from sformula(null);", Echo::None);
    ASSERT_GE(ResultRows(), 1);
    f.ReadRow(0);
    EXPECT_STREQ(f.Clave, "SALDOS INSOLUTOS");
    EXPECT_EQ(f.Columna8, 360);
}

// The argument is the municipality, not the locality's own id, so one call returns several rows.
TEST_F(CatalogRows, LocalitiesOfAMunicipalityInIdOrder)
{
    RunCommand("select * from slocalidad(1) order by localidadid;", Echo::None);
    ASSERT_EQ(ResultRows(), 3);
    cLocalidad l;
    l.ReadRow(0);
    EXPECT_EQ(l.LocalidadID, 1);
    EXPECT_EQ(l.Columna1, 21);
    EXPECT_EQ(l.Columna2, 1);
    EXPECT_STREQ(l.Clave, "0001");
    EXPECT_STREQ(l.Nombre, "HEROICA PUEBLA DE ZARAGOZA");
    cLocalidad copy;
    copy.CopyFrom(l);
    EXPECT_STREQ(copy.Nombre, l.Nombre);
    // Municipality 0 matches nothing; it does not mean all localities.
    RunCommand("select * from slocalidad(0) order by localidadid;", Echo::None);
    EXPECT_EQ(ResultRows(), 0);
}
