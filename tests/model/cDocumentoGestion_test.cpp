// The client document checklist, document types and collection actions against the database.
#include <gtest/gtest.h>
#include <string>
#include "ClienteSupport.h"
#include "common/Result.h"
#include "common/Session.h"
#include "model/cDocumento.h"
#include "model/cGestion.h"
#include "model/cTipoDocumento.h"
#include "support/Capture.h"
#include "support/DbFixture.h"

// Tests client documents, document types and collection actions, mostly by writing a record,
// comparing the echoed command and loading the row again. A document row exists only once its
// client's checklist has been asked for, so the document tests get their id through the fixture's
// helper first. Reading is also tried on rows made up by a plain select, which gives values the
// tables need not hold. The validation of collection actions runs without the database fixture.
class DocumentoGestion : public DbTest
{
protected:
    // The checklist row of a client and document type, created by the database on first sight.
    int ChecklistRow(int clienteId, int tipo)
    {
        RunQuery("SELECT * from sdocumentoingreso(%li);", clienteId);
        // Stays 0 when the checklist has no row of that type; column 3 holds the type and column 0
        // the document id.
        int id = 0;
        for (int r = 0; r < ResultRows(); ++r)
            if (ResultInt(r, 3) == tipo) id = ResultInt(r, 0);
        SetSessionResult(nullptr);
        return id;
    }
};

TEST_F(DocumentoGestion, TheDatabaseCreatesEachClientChecklistOnce)
{
    RunQuery("SELECT * from sdocumentoingreso(%li);", 9);
    int rows = ResultRows();
    EXPECT_EQ(rows, 7); // the types asked for client files
    EXPECT_EQ(ResultColumns(), 8);
    cDocumento d;
    d.ReadRow(0);
    EXPECT_EQ(d.ClienteID, 9);
    EXPECT_EQ(d.TipoDocumentoID, 1);
    // The table keeps a null loan for a document of the client's file, and the function returns it
    // as 0.
    EXPECT_EQ(d.PrestamoID, 0);
    EXPECT_EQ(d.Entregado, 0);
    EXPECT_STREQ(d.Fecha.Texto, "00/00/0000");
    EXPECT_EQ(d.Digitalizado, 0);
    // The second call must find the rows that the first one created; the count taken from the
    // table confirms that none were added.
    RunQuery("SELECT * from sdocumentoingreso(%li);", 9);
    EXPECT_EQ(ResultRows(), rows);
    EXPECT_EQ(AdminScalar("select count(*) from documento where clienteid = 9"), std::to_string(rows));
    RunQuery("SELECT * from sdocumentoingreso(%li);", 0);
    EXPECT_EQ(ResultRows(), 0);
    // An unknown client gets an empty list, not an error, just like client 0.
    RunQuery("SELECT * from sdocumentoingreso(%li);", 999999);
    EXPECT_EQ(ResultRows(), 0);
}

TEST_F(DocumentoGestion, MarkingADocumentDelivered)
{
    int id = ChecklistRow(5, 3);
    ASSERT_GT(id, 0);
    EchoCapture echo;
    cDocumento d;
    d.DocumentoID = id;
    d.Load();
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM sdocumento(" + std::to_string(id) + ");");
    EXPECT_EQ(d.NotFound, 0);
    d.SetUsuario("ADM");
    d.SetFecha(cFecha().Set(2026, 12, 14));
    d.Entregado = 1;
    d.Update();
    // Client 5, type 3 and loan 0 come from the Load above; the test itself set only the user, the
    // date and the delivered mark.
    EXPECT_EQ(echo.Commands().back(),
              "select udocumento(" + std::to_string(id) + ", 'ADM', 5, 3, 0, 1, '14/12/2026');"); // day first
    cDocumento back;
    back.DocumentoID = id;
    back.Load();
    EXPECT_EQ(back.Entregado, 1);
    EXPECT_STREQ(back.Usuario, "ADM");
    // The date went out day first and is held here year first, so 14/12/2026 was not read with day
    // and month exchanged.
    EXPECT_STREQ(back.Fecha.TextoSQL, "2026-12-14");

    // No date goes as one blank and comes back empty; 1900-01-01 as its display text.
    back.Fecha.Parse("");
    back.Entregado = 0;
    // Parse and the direct assignment leave the flag down after Load, so it is raised by hand or
    // the update would not be sent.
    back.Modified = 1;
    back.Update();
    EXPECT_EQ(echo.Commands().back(), "select udocumento(" + std::to_string(id) + ", 'ADM', 5, 3, 0, 0, ' ');");
    back.Load();
    EXPECT_STREQ(back.Fecha.Texto, "00/00/0000");
    back.SetFecha(cFecha().Set(1900, 1, 1));
    // SetFecha has raised the flag, so nothing more is needed for this update to go out.
    back.Update();
    EXPECT_EQ(echo.Commands().back(), "select udocumento(" + std::to_string(id) + ", 'ADM', 5, 3, 0, 0, '01/01/1900');");

    // Nothing is sent for an unmodified record; a missing row sets NotFound and keeps the fields.
    echo.Clear();
    // The previous update cleared the flag, so this one must send nothing.
    back.Update();
    EXPECT_EQ(echo.Text(), "");
    cDocumento missing;
    missing.DocumentoID = 999999;
    missing.SetUsuario("XYZ");
    missing.Load();
    EXPECT_EQ(missing.NotFound, 1);
    EXPECT_STREQ(missing.Usuario, "XYZ");

    // A row stays the document of its own client and type.
    back.ClienteID = 6;
    back.Modified = 1;
    EXPECT_EQ(RaisedText([&] { back.Update(); }),
              Latin1("El documento ") + std::to_string(id) + Latin1(" no corresponde al cliente, préstamo y tipo indicados"));
    RollbackTransaction();
    // A date that is not day first is refused, never guessed.
    EXPECT_EQ(RaisedText([&] { RunQuery("select udocumento(%li, 'ADM', 5, 3, 0, 1, '%s');", id, "2026-12-14"); }),
              Latin1("Fecha inválida: 2026-12-14"));
}

TEST_F(DocumentoGestion, ScannedMarkAndDocumentTypes)
{
    int id = ChecklistRow(5, 2);
    // The scan is stored in clientedoc, not in the document row, so the mark read below is worked
    // out by the database. The 0 lets PostgreSQL choose the id of the large object.
    AdminExec("insert into clientedoc (clienteid, tipodocumentoid, loid) values (5, 2, lo_from_bytea(0, 'x'))");
    cDocumento d;
    d.DocumentoID = id;
    d.Load();
    EXPECT_EQ(d.Digitalizado, 1);

    // "0" and empty read as not scanned, any positive number as scanned.
    RunCommand("select 1, 'A', 2, 3, 0, '1', '2026-12-14', '0';", Echo::None);
    d.ReadRow(0);
    EXPECT_EQ(d.Digitalizado, 0);
    EXPECT_EQ(d.Entregado, 1);
    // The delivered mark is read as a number, so a PostgreSQL 't' counts as not delivered.
    RunCommand("select 1, 'A', 2, 3, 0, 't', '', '';", Echo::None);
    d.ReadRow(0);
    EXPECT_EQ(d.Digitalizado, 0);
    EXPECT_EQ(d.Entregado, 0);
    // Object ids are unsigned 32-bit numbers: 3000000000 is above 2147483647, the signed limit,
    // and must still read as scanned.
    RunCommand("select 1, 'A', 2, 3, 0, '1', '', '3000000000';", Echo::None);
    d.ReadRow(0);
    EXPECT_EQ(d.Digitalizado, 1);

    RunCommand("select * from stipodocumento(null);", Echo::None);
    ASSERT_GE(ResultRows(), 10);
    cTipoDocumento t;
    t.ReadRow(1);
    EXPECT_EQ(t.TipoDocumentoID, 2);
    EXPECT_EQ(std::string(t.Descripcion), Latin1("IDENTIFICACIÓN OFICIAL (INE)"));
    EXPECT_EQ(t.Indicador1, 1);
    EXPECT_EQ(t.Indicador2, 1);
    EXPECT_STREQ(t.Codigo, "INE");
    cTipoDocumento copy;
    copy.CopyFrom(t);
    EXPECT_EQ(copy.Indicador3, 1);
    // The flags are reduced to 0 or 1 when read: 0 gives 0, while '2' and -1 both give 1.
    RunCommand("select 9, 'X', 0, '2', 'ABCD', -1;", Echo::None);
    t.ReadRow(0);
    EXPECT_EQ(t.Indicador1, 0);
    EXPECT_EQ(t.Indicador2, 1);
    EXPECT_EQ(t.Indicador3, 1); // any number but 0
}

TEST(GestionRecord, NewClearCopyAndValidate)
{
    cGestion g;
    // A new record counts as not found until it is loaded, and its dates start at 1 January 1900,
    // not empty.
    EXPECT_EQ(g.NotFound, 1);
    EXPECT_STREQ(g.FechaGestion.Texto, "01/01/1900");
    EXPECT_STREQ(g.Columna12.TextoSQL, "1900-01-01");
    g.PrestamoID = 7;
    g.SetSerie("ADM");
    EXPECT_EQ(RaisedText([&] { g.Validate(); }), "No ha especificado el evento"); // tested before the rest
    g.EventoID = 1;
    // The event is now valid and the loan is still set, so only the empty series can be the cause.
    g.SetSerie("");
    EXPECT_EQ(RaisedText([&] { g.Validate(); }), "No ha especificado la serie");
    g.SetSerie("ADM");
    g.PrestamoID = 0;
    EXPECT_EQ(RaisedText([&] { g.Validate(); }), "No ha especificado el prestamo");
    g.PrestamoID = 7;
    EXPECT_TRUE(g.Validate());
    g.SetFechaVigencia(cFecha().Set(2026, 12, 31));
    cGestion copy(g);
    EXPECT_STREQ(copy.FechaVigencia.Texto, "31/12/2026");
    // The copy takes over the raised flag too, so it would be sent like the original.
    EXPECT_EQ(copy.Modified, 1);
    cGestion assigned;
    assigned = g;
    EXPECT_STREQ(assigned.Serie, "ADM");
}

TEST_F(DocumentoGestion, CollectionActionRoundTrip)
{
    // The demo's authorised loan of its first client.
    const int32_t loan = std::stoi(AdminScalar("SELECT min(prestamoid) FROM prestamo WHERE clienteid = 2"));
    const std::string client = AdminScalar("SELECT clienteid FROM prestamo WHERE prestamoid = " + std::to_string(loan));
    EchoCapture echo;
    cGestion g;
    g.Columna1 = 0;
    g.EventoID = 3;
    g.SetSerie("ADM");
    g.PrestamoID = loan;
    g.SetFechaGestion(cFecha().Set(2026, 12, 14));
    g.SetTexto(Latin1("Promete pagar el día 20; dice que \"sí\"").c_str());
    g.SetResultado("PROMESA DE PAGO");
    // Far enough ahead for the action to read as VIGENTE below; the update later uses a date in
    // 2020 to get VENCIDA.
    g.SetFechaVigencia(cFecha().Set(2099, 12, 20));
    g.Columna11 = 1;
    g.Columna14 = 0;
    g.Insert();
    ASSERT_GT(g.GestionID, 0);
    // Dates go out year first here, unlike those of udocumento, and the double quotes need no
    // escaping inside a single-quoted literal.
    EXPECT_EQ(echo.Commands().back(),
              "select igestion(0, 3, 'ADM', " + std::to_string(loan) + Latin1(", '2026-12-14', 'Promete pagar el día 20; dice que \"sí\"', "
                     "'PROMESA DE PAGO', '2099-12-20', 1, 0 );"));

    cGestion back;
    back.GestionID = g.GestionID;
    back.Load();
    EXPECT_EQ(echo.Commands().back(), "SELECT * FROM sgestion(" + std::to_string(g.GestionID) + ");");
    EXPECT_EQ(back.NotFound, 0);
    EXPECT_EQ(back.EventoID, 3);
    EXPECT_EQ(back.PrestamoID, loan);
    // The command carries no client, so the database must have taken it from the loan.
    EXPECT_EQ(AdminScalar("SELECT clienteid FROM gestion WHERE gestionid = " + std::to_string(g.GestionID)), client);
    EXPECT_STREQ(back.Texto, g.Texto);
    EXPECT_STREQ(back.FechaVigencia.Texto, "20/12/2099");
    EXPECT_EQ(back.Columna11, 1);
    EXPECT_STREQ(back.Columna13, "VIGENTE");
    EXPECT_EQ(std::string(back.Columna7).size(), 5u); // hh:mi of the capture

    back.EventoID = 6;
    back.SetFechaVigencia(cFecha().Set(2020, 1, 15));
    back.Update();
    EXPECT_EQ(echo.Commands().back(),
              "select ugestion(" + std::to_string(g.GestionID) +
                  ", 6, 'ADM', " + std::to_string(loan) + Latin1(", '2026-12-14', 'Promete pagar el día 20; dice que \"sí\"', 'PROMESA DE PAGO', "
                         "'2020-01-15', 1, 0 );"));
    // Columna13 is not part of the update command, so its new value can only come from reading the
    // row again.
    back.Load();
    EXPECT_EQ(back.EventoID, 6);
    EXPECT_STREQ(back.Columna13, "VENCIDA");

    cGestion missing;
    missing.GestionID = 999999;
    // A new record already has NotFound at 1, so it is cleared first to prove that Load sets it.
    missing.NotFound = 0;
    missing.Load();
    EXPECT_EQ(missing.NotFound, 1);

    cGestion bad;
    // Validate refuses only a missing event, so 99 passes it and is refused by the database.
    bad.EventoID = 99;
    bad.SetSerie("ADM");
    bad.PrestamoID = loan;
    EXPECT_EQ(RaisedText([&] { bad.Insert(); }), "El evento 99 no existe");
    RollbackTransaction();
    // A valid event is put back so that the check of the loan is the one that fails.
    bad.EventoID = 3;
    bad.PrestamoID = 999999;
    EXPECT_EQ(RaisedText([&] { bad.Insert(); }), Latin1("El préstamo 999999 no existe"));
    RollbackTransaction();
}
