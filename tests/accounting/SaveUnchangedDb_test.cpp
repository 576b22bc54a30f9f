// Manual journal entries opened as the entry list opens them and saved as they open, then with the concept, the
// type and every line changed and changed back: the entries, their lines, the number counters and pools read
// afterwards what they read before, an entry of a closed month too.
#include "accounting/EntryWindowTestSupport.h"
#include "accounting/PolizaTestSupport.h"
#include "accounting/dlgPoliza.h"
#include "common/Seams.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "support/DialogInput.h"
#include "support/PastDateReports.h"
#include "support/SaveAnswers.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace {

using Strings = std::vector<std::string>;

const int kGuardar = 10007, kEditar = 10008, kGuardarLinea = 10006;

class SaveUnchangedTest : public KeptTablesTest<EntryWindowTest>
{
protected:
    // The tables an entry's save can write, every column by the row's key, and the sequences.
    // The last one to change an entry and when are stamped by every save of it.
    std::vector<PastDateReport> Tables() const
    {
        return TableColumns({"poliza", "movipoliza", "polizanumero", "numerolibre", "numeropiso", "movibanco",
                             "periodo", "chequera"},
                            {{"poliza", {"seriemodifico", "fechamodificacion"}}});
    }

    // The entry opened as the list opens it, touched or not, and saved; the error boxes it showed.
    std::vector<std::string> OpenAndSave(int32_t id, bool touch)
    {
        cPoliza poliza;
        poliza.Clear();
        poliza.PolizaID = id;
        poliza.Modified = 1;
        poliza.Load();
        EXPECT_FALSE(poliza.NotFound);
        dlgPoliza d(nullptr, poliza);
        if (touch) {
            TypeAwayAndBack(d.Concepto());
            // "Ingreso" and "Egreso" are shown, though the list holds the plurals: the entry of the same letter.
            int tipo = -1;
            for (unsigned i = 0; i < d.Tipo()->GetCount(); ++i)
                if (d.Tipo()->GetString(i).Left(1) == d.Tipo()->GetValue().Left(1))
                    tipo = static_cast<int>(i);
            EXPECT_GE(tipo, 0) << Utf8(d.Tipo()->GetValue());
            PickEntry(d.Tipo(), (tipo + 1) % static_cast<int>(d.Tipo()->GetCount()));
            PickEntry(d.Tipo(), tipo);
            for (int row = 0; row < static_cast<int>(MovimientosPoliza.size()); ++row) {
                ClickCell(d.Grid(), row, wxEVT_GRID_CELL_LEFT_CLICK, 1);
                wxTEST_DIALOG(SendCommand(&d, kEditar), DriveDialog<dlgMoviPoliza>([](dlgMoviPoliza *m) {
                                  for (wxTextCtrl *field : {m->Cargo(), m->Abono(), m->Referencia(), m->Concepto()})
                                      TypeAwayAndBack(field);
                                  SendCommand(m, kGuardarLinea);
                                  return m->GetReturnCode();
                              }),
                              ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
            }
        }
        AnswerEveryBoxKeepErrors boxes;
        SendCommand(&d, kGuardar);
        EXPECT_EQ(TransactionDepth, 0);
        return boxes.errors;
    }

};

} // namespace

TEST_F(SaveUnchangedTest, AManualEntrySavedAsOpenedLeavesEveryRowAsItWas)
{
    const std::string manual =
        "z.origen IS NULL AND z.cancelaa IS NULL AND NOT z.cancelada AND NOT EXISTS (SELECT 1 FROM movibanco b WHERE "
        "b.polizaid = z.polizaid) AND (SELECT count(*) FROM movipoliza m WHERE m.polizaid = z.polizaid) >= 2";
    // The demo's first manual entry, in a month closed since.
    const std::string closed = AdminScalar("SELECT min(z.polizaid) FROM poliza z WHERE " + manual);
    ASSERT_FALSE(closed.empty());
    const std::string periodo = AdminScalar("SELECT periodoid FROM poliza WHERE polizaid = " + closed);
    AdminExec("UPDATE periodo SET abierto = false WHERE periodoid = " + periodo);

    // An entry of an open month as another program may write it: its concept and a line's in small letters,
    // amounts with cents, three lines.
    const Strings mes = AdminRows("SELECT ejercicio, periodo FROM periodo WHERE sucursalid = 1 AND ejercicio = 2026 "
                                  "AND periodo <= 12 AND periodoid <> " +
                                  periodo + " ORDER BY periodo DESC LIMIT 1")
                            .at(0);
    const cPoliza hecha =
        Post("D", 2026, std::stoi(mes[1]), 15, Latin1(u8"Reclasificación de gastos de oficina").c_str(),
             {Line("540103", 1234.56, 0, "F-001", Latin1(u8"Papelería y artículos").c_str()), Line("540103", 0.05, 0),
              Line("110101", 0, 1234.61, "", "CAJA")});
    const std::string propia = std::to_string(hecha.PolizaID);
    MovimientosPoliza.clear();

    std::vector<std::string> ids{propia};
    for (const Strings &row : AdminRows("SELECT DISTINCT ON (z.tipo) z.polizaid FROM poliza z WHERE " + manual +
                                        " AND z.periodoid <> " + periodo + " ORDER BY z.tipo, z.polizaid"))
        ids.push_back(row[0]);
    ASSERT_GE(ids.size(), 2u);

    const std::vector<PastDateReport> tables = Tables();
    for (bool touch : {false, true}) {
        for (const std::string &id : ids) {
            SCOPED_TRACE("entry " + id + (touch ? ", changed and changed back" : ", unchanged"));
            const Taken before = TakeReports(tables);
            for (const std::string &e : OpenAndSave(std::stoi(id), touch))
                ADD_FAILURE() << e;
            ExpectReportsAsBefore(tables, before);
        }
        SCOPED_TRACE(std::string("the closed month's entry") + (touch ? ", changed and changed back" : ""));
        const Taken before = TakeReports(tables);
        // A save with nothing to write writes nothing, even in a closed month (a change there is refused).
        for (const std::string &e : OpenAndSave(std::stoi(closed), touch))
            ADD_FAILURE() << e;
        ExpectReportsAsBefore(tables, before);
    }
}
