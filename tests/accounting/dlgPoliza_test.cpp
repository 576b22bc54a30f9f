// The journal entry editor against the database: a new entry refused unbalanced and saved once corrected,
// the number it shows and the one it stores, the refusals before and after the question, the line
// commands, changes of stored entries, and entries of another branch or of a process.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <wx/testing.h>
#include "accounting/EntryWindowTestSupport.h"
#include "accounting/PolizaTestSupport.h"
#include "accounting/dlgPoliza.h"
#include "common/Seams.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "support/SecondBranch.h"
#include "support/DialogInput.h"

namespace {

const int kGuardar = 10007, kEditar = 10008, kNuevo = 10009, kEliminar = 10010, kInsert = 10014;

class dlgPolizaTest : public EntryWindowTest
{
protected:
    // The window over a new entry: a cleared header and an emptied map, as the entry list opens it.
    static cPoliza Nueva()
    {
        MovimientosPoliza.clear();
        return cPoliza();
    }
    // The window over a stored entry, as the entry list opens it.
    static cPoliza Stored(int32_t id)
    {
        cPoliza p;
        p.PolizaID = id;
        p.Load();
        return p;
    }

    static void SetDate(dlgPoliza& d, int y, int m, int day)
    {
        d.Fecha()->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(m - 1), y));
    }
    static void ChooseTipo(dlgPoliza& d, int item)
    {
        d.Tipo()->SetSelection(item);
        wxCommandEvent chosen(wxEVT_COMBOBOX, d.Tipo()->GetId());
        chosen.SetEventObject(d.Tipo());
        d.Tipo()->GetEventHandler()->ProcessEvent(chosen);
    }
    static void Click(dlgPoliza& d, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
    {
        ClickCell(d.Grid(), row, type, 1);
    }
    // A key as the dialog sees it before any control (Insert and Delete act there).
    static void PressKey(dlgPoliza& d, int keyCode)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = keyCode;
        key.SetEventObject(&d);
        d.ProcessWindowEvent(key);
    }
    static void PressInGrid(dlgPoliza& d, int keyCode)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetEventObject(d.Grid());
        d.Grid()->ProcessWindowEvent(key);
    }
    // A new line through the Insert key, typed and saved in the line editor.
    static void AddLine(dlgPoliza& d, const LineInput& in)
    {
        wxTEST_DIALOG(SendCommand(&d, kInsert), DriveDialog<dlgMoviPoliza>([in](dlgMoviPoliza* m) {
                          TypeLine(m, in);
                          SendCommand(m, 10006);
                          return m->GetReturnCode();
                      }),
                      ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    }
    // Opens the line editor with a command and checks which line it holds, then closes it unsaved.
    static void ExpectEditorOn(dlgPoliza& d, const std::function<void()>& command, bool edicion, int clave)
    {
        wxTEST_DIALOG(command(), DriveDialog<dlgMoviPoliza>([edicion, clave](dlgMoviPoliza* m) {
                          EXPECT_EQ(m->Edicion(), edicion);
                          if (edicion) {
                              EXPECT_EQ(m->ClavePartida(), clave);
                          }
                          return wxID_CANCEL;
                      }));
    }
    // The lines the grid shows, "account:debit:credit" per row holding a line.
    static std::string GridLines(dlgPoliza& d)
    {
        std::string out;
        for (int r = 0; r < d.Grid()->GetNumberRows(); ++r) {
            if (d.Grid()->GetCellValue(r, 0).empty()) continue;
            out += (out.empty() ? "" : ",") + Utf8(d.Grid()->GetCellValue(r, 1)) + ":" +
                   Utf8(d.Grid()->GetCellValue(r, 3)) + ":" + Utf8(d.Grid()->GetCellValue(r, 4));
        }
        return out;
    }
    std::string StoredLines(int32_t id) const
    {
        return Scalar("SELECT string_agg(rtrim(cuenta) || ':' || cargo || ':' || abono, ',' ORDER BY movipolizaid) "
                      "FROM movipoliza WHERE polizaid = " + std::to_string(id));
    }
    std::string Count(const std::string& table) const { return Scalar("SELECT count(*) FROM " + table); }
};

} // namespace

TEST_F(dlgPolizaTest, NewEntryRefusedUnbalancedIsSavedWhenCorrected)
{
    dlgPoliza d(nullptr, Nueva());
    EXPECT_EQ(Utf8(d.GetTitle()), "Poliza");
    EXPECT_EQ(d.Grid()->GetNumberRows(), 14);
    EXPECT_EQ(d.Grid()->GetNumberCols(), 7);
    EXPECT_EQ(Utf8(d.Tipo()->GetValue()), "");
    EXPECT_EQ(Utf8(d.Serie()->GetValue()), "ADM");
    EXPECT_EQ(Utf8(d.Sucursal()->GetValue()), "MATRIZ");
    EXPECT_FALSE(d.Sucursal()->IsEnabled());
    EXPECT_EQ(d.Fecha()->GetValue().Format("%d/%m/%Y"), "20/06/2026") << "today, from the clock";
    EXPECT_EQ(d.CurrentRecord(), 0);

    // 15 March of this year, type Ingresos: the number shown is asked for that month.
    SetDate(d, 2026, 3, 15);
    const std::string shown = Scalar("SELECT fnopolizasiguiente(1, 'I', 2026, 3)");
    EchoCapture echo;
    ChooseTipo(d, 1);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"Tipo ---> I", "Ejercicio --> 2026  Periodo --> 3",
                                                       "query SELECT * FROM fnopolizasiguiente(1,'I',2026,3);"}));
    EXPECT_EQ(Utf8(d.Numero()->GetValue()), shown);

    AddLine(d, {"110101", "100", nullptr, "R-1", "Entrada"});
    AddLine(d, {"210101", nullptr, "90"});
    EXPECT_EQ(GridLines(d), "110101:100.00:0.00,210101:0.00:90.00");
    EXPECT_EQ(Utf8(d.TotalCargos()->GetValue()), "100.00");
    EXPECT_EQ(Utf8(d.TotalAbonos()->GetValue()), "90.00");
    d.Concepto()->SetValue(wxString::FromUTF8("depósito de prueba \n"));

    const std::string polizas = Count("poliza"), lineas = Count("movipoliza");
    wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", "No puede registrarse una poliza descuadrada, Verifique !!!"));
    EXPECT_NE(d.GetReturnCode(), 1) << "the window stays open";
    EXPECT_EQ(Count("poliza"), polizas);
    EXPECT_EQ(Count("movipoliza"), lineas);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(GridLines(d), "110101:100.00:0.00,210101:0.00:90.00");
    // A retry writes everything again: the entry is still new and its lines never got an id.
    EXPECT_EQ(d.Entry().NotFound, 1);
    ASSERT_EQ(MovimientosPoliza.size(), 2u);
    for (const auto& [key, line] : MovimientosPoliza) {
        EXPECT_EQ(line.MoviPolizaID, 0) << key;
        EXPECT_EQ(line.NotFound, 1) << key;
    }

    // The credit corrected to 100 on the line in row 1.
    Click(d, 1);
    wxTEST_DIALOG(SendCommand(&d, kEditar), DriveDialog<dlgMoviPoliza>([](dlgMoviPoliza* m) {
                      EXPECT_EQ(m->ClavePartida(), 1);
                      TypeLine(m, {nullptr, nullptr, "100"});
                      SendCommand(m, 10006);
                      return m->GetReturnCode();
                  }),
                  ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    EXPECT_EQ(Utf8(d.TotalAbonos()->GetValue()), "100.00");
    echo.Clear();
    wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Mensaje", "Registro Exitoso"));
    EXPECT_EQ(d.GetReturnCode(), 1);
    const int32_t id = d.Entry().PolizaID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(Scalar("SELECT sucursalid || ' ' || serie || ' ' || fecha || ' ' || tipo || numero || '/' || numerointerno "
                     "|| ' ' || tipointerno || ' ' || concepto FROM poliza WHERE polizaid = " + std::to_string(id)),
              "1 ADM 2026-03-15 I" + shown + "/" + shown + Latin1(u8" P DEPÓSITO DE PRUEBA"));
    EXPECT_EQ(StoredLines(id), "110101:100.00:0.00,210101:0.00:100.00");
    EXPECT_EQ(Scalar("SELECT concepto FROM movipoliza WHERE polizaid = " + std::to_string(id) + " AND cargo > 0"),
              "Entrada") << "line concepts keep their case";
    EXPECT_EQ(Utf8(d.Numero()->GetValue()), shown);
    // The number is asked again right before the insert.
    int asked = 0;
    for (const std::string& c : echo.Commands()) asked += c == "SELECT * FROM fnopolizasiguiente(1,'I',2026,3);";
    EXPECT_EQ(asked, 2);

    // Reopened: the header as stored and the user and time of its capture.
    dlgPoliza again(nullptr, Stored(id));
    EXPECT_EQ(Utf8(again.Tipo()->GetValue()), "Ingreso");
    EXPECT_EQ(Utf8(again.Numero()->GetValue()), shown);
    EXPECT_EQ(Utf8(again.Concepto()->GetValue()), u8"DEPÓSITO DE PRUEBA");
    EXPECT_EQ(again.Fecha()->GetValue().Format("%d/%m/%Y"), "15/03/2026");
    EXPECT_EQ(GridLines(again), "110101:100.00:0.00,210101:0.00:100.00");
    const std::string alta = Scalar("SELECT 'ADM ' || to_char(fechaalta, 'DD/MM/YYYY HH24:MI') FROM poliza WHERE polizaid = " +
                                    std::to_string(id));
    EXPECT_EQ(Utf8(again.UltimaModificacion()->GetValue()), alta);
}

TEST_F(dlgPolizaTest, TheNumberShownIsAPeekAndTheStoredOneIsReadBack)
{
    // A number service that answers 77 whatever is stored: the save must still show what it stored.
    AdminExec("CREATE SCHEMA zt_stub; GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;"
              "CREATE FUNCTION zt_stub.fnopolizasiguiente(integer, text, integer, integer) RETURNS integer "
              "LANGUAGE sql AS 'SELECT 77';");
    RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
    const std::string stored = Scalar("SELECT fnopolizasiguiente(1, 'E', 2026, 4)");
    dlgPoliza d(nullptr, Nueva());
    SetDate(d, 2026, 4, 21);
    ChooseTipo(d, 2);
    EXPECT_EQ(Utf8(d.Numero()->GetValue()), "77");
    AddLine(d, {"540103", "30"});
    AddLine(d, {"110101", nullptr, "30"});
    d.Concepto()->SetValue("RENTA DE ABRIL");
    wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Mensaje", "Registro Exitoso"));
    EXPECT_EQ(Scalar("SELECT numero || '/' || numerointerno FROM poliza WHERE polizaid = " +
                     std::to_string(d.Entry().PolizaID)),
              stored + "/" + stored);
    EXPECT_EQ(Utf8(d.Numero()->GetValue()), stored);
    EXPECT_EQ(d.Entry().Numero, std::stoi(stored));
}

TEST_F(dlgPolizaTest, RefusalsBeforeAndAfterTheQuestion)
{
    AdminExec("UPDATE periodo SET abierto = false WHERE sucursalid = 1 AND ejercicio = 2026 AND periodo = 8");
    struct Case
    {
        const char* what;
        int y, m, day;
        int tipo; // item of the type list, -1 none
        const char* message;
        bool asked; // the refusal comes after "Registrar ?"
    } cases[] = {
        {"no type", 2026, 5, 4, -1, "No ha especificado el tipo de poliza", false},
        {"a month without a period", 2031, 1, 15, 0, "No se encontro el periodo para la fecha especificada, Verifique !!!",
         false},
        {"a closed period", 2026, 8, 14, 0,
         u8"El periodo 08/2026 de la sucursal 1 está cerrado, no pueden registrarse movimientos en él", true},
        {"no concept", 2026, 5, 4, 0, "No ha especificado el concepto de la poliza", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string polizas = Count("poliza"), lineas = Count("movipoliza");
        dlgPoliza d(nullptr, Nueva());
        SetDate(d, c.y, c.m, c.day);
        if (c.tipo >= 0) ChooseTipo(d, c.tipo);
        AddLine(d, {"110101", "5"});
        AddLine(d, {"210101", nullptr, "5"});
        if (std::string(c.what) != "no concept") d.Concepto()->SetValue("TRASPASO");
        if (c.asked) {
            wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                          ExpectMessage("Error", c.message));
        } else {
            wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Error", c.message));
        }
        EXPECT_NE(d.GetReturnCode(), 1);
        EXPECT_EQ(Count("poliza"), polizas);
        EXPECT_EQ(Count("movipoliza"), lineas);
        EXPECT_EQ(TransactionDepth, 0);
        EXPECT_EQ(GridLines(d), "110101:5.00:0.00,210101:0.00:5.00");
    }

    // No to the question writes nothing and keeps everything typed.
    dlgPoliza d(nullptr, Nueva());
    SetDate(d, 2026, 5, 4);
    ChooseTipo(d, 0);
    AddLine(d, {"110101", "5"});
    d.Concepto()->SetValue("SIN GUARDAR");
    const std::string polizas = Count("poliza");
    wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_NO));
    EXPECT_EQ(Count("poliza"), polizas);
    EXPECT_EQ(Utf8(d.Concepto()->GetValue()), "SIN GUARDAR");
    EXPECT_EQ(GridLines(d), "110101:5.00:0.00");
}

TEST_F(dlgPolizaTest, LineCommandsOnAStoredEntry)
{
    cPoliza p = Post("D", 2026, 4, 20, "TRES LINEAS",
                     {Line("110101", 30, 0, "A", "uno"), Line("210101", 0, 20, "B", "dos"), Line("420103", 0, 10, "C", "tres")});
    dlgPoliza d(nullptr, Stored(p.PolizaID));
    EXPECT_EQ(Utf8(d.Tipo()->GetValue()), "Diario");
    EXPECT_EQ(d.Grid()->GetNumberRows(), 14);
    EXPECT_EQ(GridLines(d), "110101:30.00:0.00,210101:0.00:20.00,420103:0.00:10.00");
    EXPECT_EQ(Utf8(d.Grid()->GetCellValue(0, 2)), "CAJA GENERAL");
    EXPECT_EQ(Utf8(d.Grid()->GetCellValue(2, 6)), "tres");
    EXPECT_EQ(d.Grid()->GetCellBackgroundColour(0, 3), wxColour(150, 225, 190));
    EXPECT_NE(d.Grid()->GetCellBackgroundColour(1, 3), wxColour(150, 225, 190));
    EXPECT_EQ(d.Grid()->GetCellBackgroundColour(2, 6), wxColour(150, 225, 190));
    EXPECT_EQ(Utf8(d.TotalCargos()->GetValue()), "30.00");
    EXPECT_EQ(Utf8(d.TotalAbonos()->GetValue()), "30.00");

    // Before any click " Editar" edits row 0; a filler row refuses edit and delete, a double click there
    // opens a new line, and Enter on a line edits it.
    ExpectEditorOn(d, [&] { SendCommand(&d, kEditar); }, true, 0);
    EchoCapture echo;
    Click(d, 5);
    EXPECT_EQ(echo.Lines(), (std::vector<std::string>{"iCurrentRecord 5", "iCurrentCol 1"}));
    wxTEST_DIALOG(SendCommand(&d, kEditar), ExpectMessage("Error", "Seleccione el registro"));
    wxTEST_DIALOG(SendCommand(&d, kEliminar), ExpectMessage("Error", "Seleccione el registro"));
    ExpectEditorOn(d, [&] { Click(d, 5, wxEVT_GRID_CELL_LEFT_DCLICK); }, false, -1);
    Click(d, 2);
    ExpectEditorOn(d, [&] { PressInGrid(d, WXK_RETURN); }, true, 2);
    ExpectEditorOn(d, [&] { Click(d, 1, wxEVT_GRID_CELL_LEFT_DCLICK); }, true, 1);

    // Deleting row 1: No keeps it, Yes marks it; the rows close up and the selection is gone.
    Click(d, 1);
    wxTEST_DIALOG(SendCommand(&d, kEliminar), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_NO));
    EXPECT_EQ(MovimientosPoliza[1].Deleted, 0);
    EXPECT_EQ(d.Entry().Modified, 0);
    d.Grid()->SetFocus();
    wxTEST_DIALOG(PressKey(d, WXK_DELETE), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
    EXPECT_EQ(MovimientosPoliza[1].Deleted, 1);
    EXPECT_EQ(d.Entry().Modified, 1);
    EXPECT_EQ(GridLines(d), "110101:30.00:0.00,420103:0.00:10.00");
    EXPECT_EQ(Utf8(d.TotalAbonos()->GetValue()), "10.00");
    EXPECT_EQ(d.CurrentRecord(), -1);
    wxTEST_DIALOG(SendCommand(&d, kEliminar), ExpectMessage("Error", "Seleccione el registro"));
    // The line now in row 1 is the one that was in row 2.
    Click(d, 1);
    ExpectEditorOn(d, [&] { SendCommand(&d, kEditar); }, true, 2);
    EXPECT_EQ(StoredLines(p.PolizaID), "110101:30.00:0.00,210101:0.00:20.00,420103:0.00:10.00")
        << "nothing is stored before the save";

    // Rebalanced with a new line and saved: the deleted line goes, the new one comes, the user is stamped.
    AddLine(d, {"540101", nullptr, "20"});
    wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Mensaje", "Registro Exitoso"));
    EXPECT_EQ(d.GetReturnCode(), 1);
    EXPECT_EQ(StoredLines(p.PolizaID), "110101:30.00:0.00,420103:0.00:10.00,540101:0.00:20.00");
    dlgPoliza again(nullptr, Stored(p.PolizaID));
    const std::string cambio = Scalar("SELECT seriemodifico || ' ' || to_char(fechamodificacion, 'DD/MM/YYYY HH24:MI') "
                                      "FROM poliza WHERE polizaid = " + std::to_string(p.PolizaID));
    EXPECT_EQ(cambio.substr(0, 4), "ADM ");
    EXPECT_EQ(Utf8(again.UltimaModificacion()->GetValue()), cambio);
}

// A line clicked, then the highlight moved to the third line by the arrow keys or by its row label: Supr, Enter
// and " Editar" act on the highlighted line, never on the one clicked.
TEST_F(dlgPolizaTest, LineCommandsActOnTheRowTheCursorMovedToAfterAClick)
{
    const cPoliza p = Post("D", 2026, 4, 20, "TRES LINEAS",
                           {Line("110101", 30, 0), Line("210101", 0, 20), Line("420103", 0, 10)});
    enum Command { kSupr, kEnter, kEditarTool };
    const std::function<void(dlgPoliza&)> arrows = [](dlgPoliza& d) {
        PressInGrid(d, WXK_DOWN);
        PressInGrid(d, WXK_DOWN);
        ASSERT_EQ(d.Grid()->GetGridCursorRow(), 2);
    };
    // A row label highlights its row and leaves the cursor where it was.
    const std::function<void(dlgPoliza&)> label = [](dlgPoliza& d) {
        ClickCell(d.Grid(), 2, wxEVT_GRID_LABEL_LEFT_CLICK, -1);
    };
    const struct
    {
        const char* what;
        std::function<void(dlgPoliza&)> move;
        Command command;
    } cases[] = {
        {"arrow keys, Supr", arrows, kSupr},         {"arrow keys, Enter", arrows, kEnter},
        {"arrow keys, Editar", arrows, kEditarTool}, {"row label, Supr", label, kSupr},
        {"row label, Editar", label, kEditarTool},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dlgPoliza d(nullptr, Stored(p.PolizaID));
        d.Grid()->SetGridCursor(0, 1); // a click puts the cursor on the row it lands on
        Click(d, 0);
        c.move(d);
        switch (c.command) {
        case kSupr:
            d.Grid()->SetFocus();
            wxTEST_DIALOG(PressKey(d, WXK_DELETE), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
            EXPECT_EQ(MovimientosPoliza[0].Deleted, 0);
            EXPECT_EQ(MovimientosPoliza[1].Deleted, 0);
            EXPECT_EQ(MovimientosPoliza[2].Deleted, 1);
            EXPECT_EQ(GridLines(d), "110101:30.00:0.00,210101:0.00:20.00");
            break;
        case kEnter: ExpectEditorOn(d, [&] { PressInGrid(d, WXK_RETURN); }, true, 2); break;
        case kEditarTool: ExpectEditorOn(d, [&] { SendCommand(&d, kEditar); }, true, 2); break;
        }
    }
}

TEST_F(dlgPolizaTest, StoredEntriesKeepTypeAndNumberAndAnUnchangedSaveWritesNothing)
{
    Post("E", 2026, 9, 1, "PRIMERA", {Line("540103", 1, 0), Line("110101", 0, 1)});
    cPoliza p = Post("E", 2026, 9, 2, "RENTA", {Line("540103", 40, 0), Line("110101", 0, 40)});
    {
        dlgPoliza d(nullptr, Stored(p.PolizaID));
        EXPECT_EQ(Utf8(d.Tipo()->GetValue()), "Egreso");
        EXPECT_EQ(Utf8(d.Numero()->GetValue()), "2");
        d.Concepto()->SetValue("renta de septiembre");
        wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Mensaje", "Registro Exitoso"));
        EXPECT_EQ(Scalar("SELECT tipo || numero || ' ' || concepto FROM poliza WHERE polizaid = " +
                         std::to_string(p.PolizaID)),
                  "E2 RENTA DE SEPTIEMBRE");
    }
    {
        dlgPoliza d(nullptr, Stored(p.PolizaID));
        EchoCapture echo;
        wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                      ExpectMessage("Mensaje", "Registro Exitoso"));
        EXPECT_NE(echo.Text().find("Update poliza 0\nNO Entro a Update \n"), std::string::npos) << echo.Text();
        for (const std::string& c : echo.Commands()) EXPECT_EQ(c.find("upoliza"), std::string::npos) << c;
    }
    // Marking a line deleted and closing without saving leaves the stored entry as it was.
    {
        dlgPoliza d(nullptr, Stored(p.PolizaID));
        Click(d, 0);
        wxTEST_DIALOG(SendCommand(&d, kEliminar), ExpectMessage("Pregunta", "Eliminar Partida ?", wxID_YES));
        d.CallAfter([&d] { d.EndModal(wxID_CANCEL); });
        EXPECT_EQ(d.ShowModal(), wxID_CANCEL);
    }
    EXPECT_EQ(StoredLines(p.PolizaID), "540103:40.00:0.00,110101:0.00:40.00");
}

TEST_F(dlgPolizaTest, TheGridGrowsPastFourteenRowsAndSumsOnlyLiveLines)
{
    cPoliza header = Nueva();
    for (int k = 0; k < 21; ++k) {
        MovimientosPoliza[k] = Line(k % 2 ? "210101" : "110101", k % 2 ? 0 : 1, k % 2 ? 1 : 0);
        MovimientosPoliza[k].SetReferencia(("R" + std::to_string(k)).c_str());
    }
    MovimientosPoliza[3].Deleted = 1;
    dlgPoliza d(nullptr, header);
    // Any line command refills the grid when the editor closes.
    ExpectEditorOn(d, [&] { SendCommand(&d, kNuevo); }, false, -1);
    d.Grid()->SetFocus();
    ExpectEditorOn(d, [&] { PressKey(d, WXK_INSERT); }, false, -1);
    EXPECT_EQ(d.Grid()->GetNumberRows(), 20);
    EXPECT_EQ(Utf8(d.Grid()->GetCellValue(3, 5)), "R4");
    EXPECT_EQ(Utf8(d.Grid()->GetCellValue(19, 0)), "19");
    EXPECT_EQ(d.Grid()->GetCellBackgroundColour(18, 1), wxColour(150, 225, 190));
    EXPECT_EQ(Utf8(d.TotalCargos()->GetValue()), "11.00");
    EXPECT_EQ(Utf8(d.TotalAbonos()->GetValue()), "9.00");
    // Position 3 is the line under key 4.
    Click(d, 3);
    ExpectEditorOn(d, [&] { SendCommand(&d, kEditar); }, true, 4);
}

TEST_F(dlgPolizaTest, AnEntryOfAnotherBranchIsNotMoved)
{
    const int32_t id = AddSecondBranch(m_dbName);
    ASSERT_GT(id, 0);
    LoadCatalogSucursales();
    const std::string snapshot = "SELECT z.sucursalid || ' ' || z.periodoid || ' ' || z.tipo || z.numero || ' ' || "
                                 "z.concepto || ' ' || coalesce(z.seriemodifico, '-') || ' ' || "
                                 "(SELECT string_agg(m.sucursalid || ':' || rtrim(m.cuenta) || ':' || m.cargo || ':' || "
                                 "m.abono, ',' ORDER BY m.movipolizaid) FROM movipoliza m WHERE m.polizaid = z.polizaid) "
                                 "FROM poliza z WHERE z.polizaid = " + std::to_string(id);
    const std::string before = Scalar(snapshot);
    EXPECT_EQ(before.substr(0, 2), "2 ");

    dlgPoliza d(nullptr, Stored(id));
    EXPECT_EQ(Utf8(d.Sucursal()->GetValue()), u8"TEHUACÁN") << "the branch the entry belongs to";
    EXPECT_EQ(Utf8(d.Serie()->GetValue()), "TH1");
    d.Concepto()->SetValue("CAMBIADA EN MATRIZ");
    wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Error", "La poliza pertenece a otra sucursal, no puede modificarse"));
    EXPECT_NE(d.GetReturnCode(), 1);
    EXPECT_EQ(Scalar(snapshot), before);

    // The database refuses the move by itself.
    const int32_t periodo = std::stoi(Scalar("SELECT periodoid FROM periodo WHERE sucursalid = 1 AND ejercicio = 2026 "
                                             "AND periodo = 3"));
    EXPECT_EQ(RaisedText([&] {
                  RunQuery("select upoliza(%li, %i, '%s', %i, '%s', '%s', %li, %li, '%s', '%s', '%s');", id, 1, "ADM",
                           periodo, "2026-03-16", "D", 1, 1, "P", "MOVIDA", "ADM");
              }),
              "La poliza pertenece a otra sucursal, no puede modificarse");
    RollbackTransaction();
    EXPECT_EQ(Scalar(snapshot), before);
}

// An entry a process wrote (here a cash transaction's) opens in the window, but its save is refused with the
// server's message, nothing of it is written, and the window stays on it.
TEST_F(dlgPolizaTest, AProcessEntrysSaveShowsTheRefusalAndWritesNothing)
{
    const int32_t id = std::stoi(Scalar("SELECT min(polizaid) FROM poliza WHERE origen = 'CAJA'"));
    const std::string entry = "SELECT row(z.*)::text || ' ' || (SELECT string_agg(row(m.*)::text, ',' ORDER BY "
                              "m.movipolizaid) FROM movipoliza m WHERE m.polizaid = z.polizaid) FROM poliza z "
                              "WHERE z.polizaid = " + std::to_string(id);
    const std::string before = Scalar(entry);
    const std::string refusal = "La poliza " + Scalar("SELECT tipo || '-' || numero FROM poliza WHERE polizaid = " +
                                                      std::to_string(id)) +
                                " fue generada por un proceso, no puede modificarse";

    dlgPoliza d(nullptr, Stored(id));
    d.Concepto()->SetValue("CORREGIDA A MANO");
    AddLine(d, {"110101", "5"});
    AddLine(d, {"210101", nullptr, "5"});
    wxTEST_DIALOG(SendCommand(&d, kGuardar), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", refusal.c_str()));
    EXPECT_NE(d.GetReturnCode(), 1);
    EXPECT_EQ(TransactionDepth, 0);
    EXPECT_EQ(PQtransactionStatus(SessionConnection), PQTRANS_IDLE);
    EXPECT_EQ(Scalar(entry), before);
}
