// Neighbourhoods, municipalities and occupations: validation, the plain and local writes, the echo, and the
// rules the database keeps.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/cColonia.h"
#include "model/cMunicipio.h"
#include "model/cOcupacion.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

// Tests the neighbourhood, municipality and occupation records, first their own validation and
// then their writes against the database. The fixture adds nothing to DbTest; it only groups the
// tests that need a connection. A typical test fills a record, writes it, compares the last echoed
// command with the exact SQL text, and then reads the row back to see what was stored. Setters
// raise Modified and a successful write clears it, which decides whether the next write sends
// anything. Where the database refuses a write, the test rolls back before it goes on.
class Direcciones : public DbTest
{
};

// Fills in one field at a time, so each message shows which check comes next: municipality, postal
// code, then name for a neighbourhood; state, then name for a municipality.
TEST(ColoniaRecord, ValidateMessagesInOrder)
{
    cColonia c;
    EXPECT_EQ(RaisedText([&] { c.Validate(); }), "No ha especificado el Municipio"); // before the empty name
    c.MunicipioID = 1;
    EXPECT_EQ(RaisedText([&] { c.Validate(); }), "No ha especificado el C.P.");
    c.CodigoPostal = 72000;
    EXPECT_EQ(RaisedText([&] { c.Validate(); }), "No ha especificado el Nombre de la Colonia");
    c.SetNombre("CENTRO");
    EXPECT_TRUE(c.Validate());

    cMunicipio m;
    EXPECT_EQ(RaisedText([&] { m.Validate(); }), "No ha especificado el Estado");
    m.EstadoID = 21;
    EXPECT_EQ(RaisedText([&] { m.Validate(); }), "No ha especificado el Nombre del Municipio");
    m.SetNombre("CUETZALAN DEL PROGRESO");
    EXPECT_TRUE(m.Validate());
}

TEST_F(Direcciones, NothingIsSentForAnUnmodifiedRecord)
{
    EchoCapture echo;
    cColonia c; // invalid, but not modified
    // Modified is tested ahead of validation: this empty record would otherwise raise the message
    // about the missing municipality.
    c.Insert();
    c.InsertLocal();
    cMunicipio m;
    m.Update();
    cOcupacion o;
    o.Insert();
    o.Load(); // id 0
    o.Delete();
    EXPECT_EQ(echo.Text(), "");
    // A skipped write must not leave a transaction open either.
    EXPECT_EQ(TransactionDepth, 0);
}

TEST_F(Direcciones, MunicipalityWritesEchoBareAndReadBack)
{
    EchoCapture echo;
    cMunicipio m;
    m.EstadoID = 21;
    m.SetNombre(Latin1("CUETZALAN DEL PROGRESO").c_str());
    m.Insert();
    // Insert puts the new id into the record. The test stops here without one, because the
    // commands below are built from it.
    ASSERT_GT(m.MunicipioID, 10);
    // The comparison is exact, blanks included: the plain insert calls imunicipioc with a blank
    // after the comma, while the local update below calls umunicipio with none.
    EXPECT_EQ(echo.Lines().back(), "select imunicipioc(21, 'CUETZALAN DEL PROGRESO');");
    // With the flag cleared, the UpdateLocal below is sent only because SetNombre raises it again.
    EXPECT_EQ(m.Modified, 0);

    m.SetNombre(Latin1("ZACATLÁN").c_str());
    m.UpdateLocal();
    EXPECT_EQ(echo.Lines().back(), Latin1("select umunicipio(") + std::to_string(m.MunicipioID) + Latin1(",21,'ZACATLÁN');"));

    RunCommand("select * from smunicipio(21) order by municipioid;", Echo::None);
    cMunicipio last;
    // Rows count from 0 and the list is ordered by id, so the newest municipality is the last row.
    last.ReadRow(ResultRows() - 1);
    EXPECT_EQ(last.MunicipioID, m.MunicipioID);
    EXPECT_EQ(std::string(last.Nombre), Latin1("ZACATLÁN"));
    // The list window orders by the output name.
    RunCommand("select * from smunicipio(21) order by nombremunicipio;", Echo::None);
    EXPECT_EQ(ResultValue(0, 2), std::string("ATLIXCO"));

    cMunicipio twin;
    twin.EstadoID = 21;
    twin.SetNombre("PUEBLA");
    EXPECT_EQ(RaisedText([&] { twin.InsertLocal(); }), "El municipio PUEBLA ya existe en el estado");
    // PostgreSQL refuses further commands in a transaction where a statement has failed, so each
    // refusal is followed by a rollback.
    RollbackTransaction();
    // Blanks around a name do not make it another municipality.
    twin.SetNombre(" puebla  ");
    // The stored name is PUEBLA, so the comparison ignores case as well as outer blanks. The
    // message shows the name trimmed but in the case it was given.
    EXPECT_EQ(RaisedText([&] { twin.InsertLocal(); }), "El municipio puebla ya existe en el estado");
    RollbackTransaction();
    // A municipality with neighbourhoods keeps its state.
    cMunicipio puebla;
    // Built by hand instead of loaded: municipality 1 belongs to state 21, so sending 29 asks for
    // a change of state.
    puebla.MunicipioID = 1;
    puebla.EstadoID = 29;
    puebla.SetNombre("PUEBLA");
    EXPECT_EQ(RaisedText([&] { puebla.Update(); }),
              "El municipio tiene colonias, localidades o clientes; no se puede cambiar de estado");
    RollbackTransaction();
}

TEST_F(Direcciones, NeighbourhoodTakesTheStateOfItsMunicipality)
{
    EchoCapture echo;
    cColonia c;
    c.EstadoID = 9; // not the state of municipality 1 (Puebla): the database stores the right one
    c.MunicipioID = 1;
    c.CodigoPostal = 72590;
    c.SetNombre("O'DONOJU");
    c.Insert();
    ASSERT_GT(c.ColoniaID, 0);
    // The wrong state 9 goes out as given, so the correction to 21 seen below is made by the
    // database. The apostrophe is doubled for the SQL literal and comes back single.
    EXPECT_EQ(echo.Lines().back(), "select icoloniac(9, 1, 'O''DONOJU', 72590);");

    RunCommand("select * from scolonia(1) order by coloniaid;", Echo::None);
    cColonia back;
    back.ReadRow(ResultRows() - 1);
    EXPECT_EQ(back.ColoniaID, c.ColoniaID);
    EXPECT_EQ(back.EstadoID, 21);
    EXPECT_EQ(back.MunicipioID, 1);
    EXPECT_STREQ(back.Nombre, "O'DONOJU");
    EXPECT_EQ(back.CodigoPostal, 72590);
    cColonia copy;
    copy.CopyFrom(back);
    EXPECT_EQ(copy.MunicipioID, 1);

    // Two neighbourhoods may share a name within a municipality.
    cColonia twin;
    twin.MunicipioID = 1;
    twin.CodigoPostal = 72591;
    twin.SetNombre("O'DONOJU");
    twin.InsertLocal();
    // The local insert calls icolonia, without the final c of the plain one. The state is 0
    // because this record never sets it.
    EXPECT_EQ(echo.Lines().back(), "select icolonia(0, 1, 'O''DONOJU', 72591);");
    EXPECT_GT(twin.ColoniaID, c.ColoniaID);

    back.MunicipioID = 2;
    back.CodigoPostal = 72811;
    // Assigning fields directly does not raise Modified, and Update sends nothing for an
    // unmodified record.
    back.Modified = 1;
    back.Update();
    EXPECT_EQ(echo.Lines().back(),
              "select ucoloniac(" + std::to_string(c.ColoniaID) + ",21, 2, 'O''DONOJU', 72811);");
    RunCommand("select * from scolonia(2) order by nombrecolonia;", Echo::None);
    // This list is ordered by name, so the row is looked up by its id in column 0. The flag stays
    // false if the row is absent or if its state (column 1) or postal code (column 4) is wrong.
    bool moved = false;
    for (int r = 0; r < ResultRows(); ++r)
        if (ResultInt(r, 0) == c.ColoniaID) moved = ResultInt(r, 1) == 21 && ResultInt(r, 4) == 72811;
    EXPECT_TRUE(moved);

    // Each row breaks one rule only: a municipality that does not exist, and a postal code one
    // above 99999, the largest with five digits.
    struct { int municipio, cp; const char* message; } refused[] = {
        {999, 72000, "El municipio 999 no existe"},
        {1, 100000, "El C.P. 100000 no es válido"},
    };
    for (const auto& r : refused) {
        cColonia bad;
        bad.MunicipioID = r.municipio;
        bad.CodigoPostal = r.cp;
        bad.SetNombre("X");
        EXPECT_EQ(RaisedText([&] { bad.Insert(); }), Latin1(r.message));
        RollbackTransaction();
    }
}

TEST_F(Direcciones, OccupationsReadTheTableDirectlyAndRefuseDuplicates)
{
    EchoCapture echo;
    cOcupacion o;
    // Load needs only the id; the other fields are filled from the row.
    o.OcupacionID = 2;
    o.Load();
    EXPECT_EQ(echo.Text(), ""); // the table read is not echoed
    EXPECT_EQ(o.NotFound, 0);
    EXPECT_STREQ(o.Nombre, "COMERCIANTE");
    EXPECT_EQ(o.Columna1, 2);
    EXPECT_EQ(o.Columna2, 46);

    cOcupacion nueva;
    nueva.SetNombre(Latin1("APICULTOR(A)").c_str());
    nueva.Insert();
    ASSERT_GT(nueva.OcupacionID, 40);
    EXPECT_EQ(echo.Commands().back(), "select iocupacionc('APICULTOR(A)');");
    nueva.SetNombre("APICULTOR");
    nueva.Update();
    EXPECT_EQ(echo.Commands().back(), "select uocupacionc(" + std::to_string(nueva.OcupacionID) + ", 'APICULTOR');");

    cOcupacion copy;
    copy.Assign(nueva);
    EXPECT_STREQ(copy.Nombre, "APICULTOR");

    cOcupacion twin;
    twin.SetNombre("comerciante");
    EXPECT_EQ(RaisedText([&] { twin.Insert(); }), Latin1("La ocupación comerciante ya existe"));
    RollbackTransaction();
    twin.SetNombre("COMERCIANTE ");
    // The message has lost the trailing blank, so the name is trimmed before it is compared and
    // reported.
    EXPECT_EQ(RaisedText([&] { twin.Insert(); }), Latin1("La ocupación COMERCIANTE ya existe"));
    RollbackTransaction();

    nueva.Delete();
    EXPECT_EQ(echo.Commands().back(), "SELECT * from docupacionc(" + std::to_string(nueva.OcupacionID) + ");");
    // The program's own transaction count and libpq's view of the connection are both checked,
    // since either could be left open without the other showing it.
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE); // committed
    cOcupacion gone;
    gone.OcupacionID = nueva.OcupacionID;
    // A name set beforehand shows that loading a missing row leaves the fields as they were.
    gone.SetNombre("SIGUE");
    gone.Load();
    EXPECT_EQ(gone.NotFound, 1);
    EXPECT_STREQ(gone.Nombre, "SIGUE");

    // An occupation that clients hold cannot go.
    cOcupacion used;
    used.OcupacionID = 2;
    EXPECT_EQ(RaisedText([&] { used.Delete(); }),
              Latin1("La ocupación está asignada a clientes; no se puede eliminar"));
    RollbackTransaction();
}

TEST_F(Direcciones, AnEmptyOccupationNameIsRefusedBeforeAnyTransaction)
{
    EchoCapture echo;
    cOcupacion o;
    // No setter is called here, so the flag is raised by hand; otherwise Insert would return
    // before it validates.
    o.Modified = 1;
    EXPECT_EQ(RaisedText([&] { o.Insert(); }), "No ha especificado el Nombre del Ocupacion");
    // Validation fails before a transaction is opened, so no rollback is needed between these two
    // refusals.
    EXPECT_EQ(TransactionDepth, 0);
    o.OcupacionID = 2;
    EXPECT_EQ(RaisedText([&] { o.Update(); }), "No ha especificado el Nombre del Ocupacion");
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(echo.Text(), "");
    // The database refuses a blank name too.
    EXPECT_EQ(RaisedText([] { RunQuery("select iocupacionc('%s');", "   "); }),
              "No ha especificado el Nombre del Ocupacion");
}

// Clients, branches and companies keep the municipality and state beside the neighbourhood, and the branch and
// company saves require that chain: a neighbourhood one of them uses is refused a move to another
// municipality, and keeps its name and postal code changes; one nobody uses moves.
TEST_F(Direcciones, ANeighbourhoodInUseStaysInItsMunicipality)
{
    // Each case inserts a new neighbourhood in Puebla, runs its statement to put it to use, and
    // then updates it. An empty message means that the update must succeed.
    const struct Case
    {
        const char* what;
        const char* use; // %d stands for the neighbourhood
        int municipio;   // where it is sent, from Puebla (1)
        const char* message;
    } cases[] = {
        {"a client's address", "UPDATE cliente SET estadoid = 21, municipioid = 1, coloniaid = %d WHERE clienteid = 2",
         2, "La colonia está en domicilios de clientes; no se puede cambiar de municipio"},
        {"the head office's address",
         "UPDATE sucursal SET estadoid = 21, municipioid = 1, coloniaid = %d WHERE sucursalid = 1", 2,
         "La colonia está en domicilios de sucursales; no se puede cambiar de municipio"},
        {"a company's address", "UPDATE empresa SET estadoid = 21, municipioid = 1, coloniaid = %d WHERE empresaid = 2",
         2, "La colonia está en domicilios de empresas; no se puede cambiar de municipio"},
        {"the head office's, renamed in place",
         "UPDATE sucursal SET estadoid = 21, municipioid = 1, coloniaid = %d WHERE sucursalid = 1", 1, ""},
        {"nobody's", "SELECT %d", 2, ""},
    };
    // Raised before each insert, so the cases use 72601 to 72605; the updated codes, 50 higher,
    // run from 72651 to 72655 and never meet them.
    int cp = 72600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cColonia col;
        col.MunicipioID = 1;
        col.CodigoPostal = ++cp;
        col.SetNombre("COLONIA EN USO");
        col.Insert();
        ASSERT_GT(col.ColoniaID, 0);
        const std::string id = std::to_string(col.ColoniaID);
        std::string use = c.use;
        // Every statement must contain %d: without it find returns npos and replace throws. That
        // is why the unused case is written as "SELECT %d".
        use.replace(use.find("%d"), 2, id);
        AdminExec(use);

        col.EstadoID = 21;
        col.MunicipioID = c.municipio;
        col.CodigoPostal = cp + 50;
        col.SetNombre("COLONIA MOVIDA");
        col.Modified = 1;
        const auto stored = [&] {
            return AdminScalar("SELECT municipioid || '/' || codigopostal || '/' || nombre FROM colonia WHERE coloniaid = " +
                               id);
        };
        if (*c.message) {
            EXPECT_EQ(RaisedText([&] { col.Update(); }), Latin1(c.message));
            RollbackTransaction();
            // The refusal drops the whole update: the new name and postal code are not kept
            // either.
            EXPECT_EQ(stored(), "1/" + std::to_string(cp) + "/COLONIA EN USO");
        } else {
            col.Update();
            // For the fourth case this is 1/72654/COLONIA MOVIDA, renamed in place; for the fifth,
            // 2/72655/COLONIA MOVIDA, moved.
            EXPECT_EQ(stored(), std::to_string(c.municipio) + "/" + std::to_string(cp + 50) + "/COLONIA MOVIDA");
        }
    }
    // The branch's and the company's chains still hold: each saves again as stored.
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM sucursal s JOIN colonia c USING (coloniaid) "
                          "WHERE c.municipioid <> s.municipioid"),
              "0");
    EXPECT_EQ(AdminScalar("SELECT count(*) FROM empresa e JOIN colonia c USING (coloniaid) "
                          "WHERE c.municipioid <> e.municipioid"),
              "0");
}
