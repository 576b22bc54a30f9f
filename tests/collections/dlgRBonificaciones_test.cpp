// The bonuses report window on payments posted at the till: the filters as the command sends them, the grid,
// "bonificaciones.csv" byte for byte, the landscape PDF titled with the fill's filters, a negative amount in
// red, and a report function that fails.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include <wx/testing.h>
#include "collections/BonificacionesFixture.h"
#include "collections/dlgRBonificaciones.h"
#include "common/pdf/PdfTestTools.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

namespace {

using Window = WindowPtr<dlgRBonificaciones>;

// It carries no line end; the checks add "\r\n" themselves, as the file does after each line.
const char* const kHeader = "CLAVE|NOMBRE|GRUPO|PRESTAMO|FECHA|FOLIO|SERIE|CAPITAL|INTERES|INT. BONIF|MORATORIO|"
                            "MOR. BONIF|IVA|TOTAL|FORMA DE PAGO";

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void SetPeriod(dlgRBonificaciones* d, int y1, int m1, int d1, int y2, int m2, int d2)
{
    // wxDateTime counts its months from 0, so 3 for March becomes 2 here. Callers pass ordinary
    // month numbers.
    d->FechaInicial()->SetValue(wxDateTime(d1, static_cast<wxDateTime::Month>(m1 - 1), y1));
    d->FechaFinal()->SetValue(wxDateTime(d2, static_cast<wxDateTime::Month>(m2 - 1), y2));
}

// The window over March 2026.
Window March()
{
    // The branch and the other filters keep their opening values, so the title of such a fill ends
    // in MATRIZ.
    Window d(new dlgRBonificaciones(nullptr));
    SetPeriod(d.get(), 2026, 3, 1, 2026, 3, 31);
    return d;
}

std::vector<std::string> GridRow(dlgRBonificaciones* d, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < d->Report().Grid()->GetNumberCols(); ++c)
        cells.push_back(Utf8(d->Report().Grid()->GetCellValue(row, c)));
    return cells;
}

using BonificacionesWindowTest = BonificacionesTest;

} // namespace

TEST_F(BonificacionesWindowTest, TheFiltersGoToTheDatabaseAsChosen)
{
    Window d(new dlgRBonificaciones(nullptr));
    EXPECT_EQ(Utf8(d->GetTitle()), "Reporte de bonificaciones");
    EXPECT_EQ(Utf8(d->Report().BranchChoice()->GetValue()), "MATRIZ");
    // The entry for all collectors stands before the users, hence one more than the catalogue. It
    // is not preselected: the field opens empty, and the two cases send different values to the
    // database.
    ASSERT_EQ(d->Gestores()->GetCount(), 1 + CatalogoUsuarios.size());
    EXPECT_EQ(Utf8(d->Gestores()->GetString(0)), "<TODOS>");
    EXPECT_EQ(Utf8(d->Gestores()->GetValue()), "");
    EXPECT_FALSE(d->Agrupar()->GetValue());
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 0) << "nothing listed before the first refresh";
    wxToolBar* tools = d->Report().ToolBar();
    for (const auto& [id, label] : std::vector<std::pair<int, const char*>>{
             {dlgRBonificaciones::IdActualizar, "F2-Actualizar"}, {dlgRBonificaciones::IdPdf, "PDF"},
             {dlgRBonificaciones::IdCsv, "CSV"}}) {
        // Fatal, because the next lines use the tool found.
        ASSERT_NE(tools->FindById(id), nullptr) << label;
        EXPECT_EQ(Utf8(tools->FindById(id)->GetLabel()), label);
        EXPECT_EQ(Utf8(tools->FindById(id)->GetShortHelp()), label);
    }

    EchoCapture echo;
    const std::string today = Today().TextoSQL;
    SendCommand(d.get(), dlgRBonificaciones::IdActualizar);
    // The untouched filters in the order of the arguments: branch 1, today as both ends of the
    // period, two empty keys, an empty collector and 0 for no grouping.
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rbonificaciones(1, '" + today + "', '" + today +
                                           "', '', '', '', 0);"))
        << echo.Text();
    EXPECT_EQ(echo.Lines().back(), "Actualizando datos");

    SetPeriod(d.get(), 2026, 3, 1, 2026, 3, 31);
    d->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    PickEntry(d->Gestores(), 0);
    EXPECT_EQ(echo.Lines().back(), "Promotor");
    d->ClaveDesde()->ChangeValue("MTZ000004");
    // The apostrophe must be doubled in the command, 'O''B', or the literal would end after the O.
    d->ClaveHasta()->ChangeValue("O'B");
    d->Agrupar()->SetValue(true);
    SendCommand(d.get(), dlgRBonificaciones::IdActualizar);
    // The consolidated choice is sent as branch 0 and the ticked box as 1. The entry for all
    // collectors goes out as its own text, not as the empty one sent before it was picked.
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rbonificaciones(0, '2026-03-01', '2026-03-31', 'MTZ000004', "
                                       "'O''B', '<TODOS>', 1);"))
        << echo.Text();
    EXPECT_EQ(d->Report().Grid()->GetNumberRows(), 1) << "O'BRIEN GARCÍA's payment";

    // The blank after the code keeps a longer code that begins with the same letters from
    // matching. Only the code reaches the database, without the rest of the entry.
    PickEntry(d->Gestores(), EntryStartingWith(d->Gestores(), "GES "));
    d->ClaveDesde()->ChangeValue("");
    d->ClaveHasta()->ChangeValue("");
    d->Agrupar()->SetValue(false);
    SendCommand(d.get(), dlgRBonificaciones::IdActualizar);
    EXPECT_TRUE(Contains(echo.Lines(), "select * from rbonificaciones(0, '2026-03-01', '2026-03-31', '', '', 'GES', 0);"));
    wxGrid* grid = d->Report().Grid();
    // Both sizes are fatal checks, since the cells, labels and iterators below rely on two rows
    // and 15 columns.
    ASSERT_EQ(grid->GetNumberRows(), 2);
    ASSERT_EQ(grid->GetNumberCols(), 15);
    EXPECT_EQ(Utf8(grid->GetColLabelValue(9)), "Int. Bonif.");
    EXPECT_EQ(Utf8(grid->GetColLabelValue(14)), "Forma de pago");
    for (int c = 0; c < 15; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(grid->GetColSize(c), 100);
        int h, v;
        grid->GetCellAlignment(0, c, &h, &v);
        // Comparing the two conditions tests both directions: columns 7 to 13, the amounts from
        // capital to total, must be right aligned, and the rest must not be.
        EXPECT_EQ(h == wxALIGN_RIGHT, c >= 7 && c <= 13);
    }
    EXPECT_FALSE(grid->IsEditable());
    const std::vector<std::string> first = GridRow(d.get(), 0);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 7),
              (std::vector<std::string>{"MTZ000001", "HERNÁNDEZ LÓPEZ MARÍA GUADALUPE",
                                        "MUJERES EMPRENDEDORAS DEL CENTRO", "BN-GR", "20/03/2026", "701", "ADM"}));
    EXPECT_EQ(first[9], "10.00");
    EXPECT_EQ(first[14], "CAJA");
}

// The files hold the rows and the title of the fill, whatever the filters show when they are written.
TEST_F(BonificacionesWindowTest, TheFilesAreTheFillsOwn)
{
    Window d = March();
    SendCommand(d.get(), dlgRBonificaciones::IdCsv);
    // An export without a refresh still writes a file and runs no query of its own to fill it.
    EXPECT_EQ(FileBytes("bonificaciones.csv"), kHeader + std::string("\r\n")) << "the header alone before a fill";

    SendCommand(d.get(), dlgRBonificaciones::IdActualizar);
    ASSERT_EQ(d->Report().Grid()->GetNumberRows(), 3);
    // The filters change with no refresh after them, so a file that read them when it is written
    // would show February 2027 and the consolidated branch.
    SetPeriod(d.get(), 2027, 2, 1, 2027, 2, 28);
    d->Report().BranchChoice()->SetValue("<CONSOLIDADO>");
    SendCommand(d.get(), dlgRBonificaciones::IdCsv);
    EXPECT_EQ(FileBytes("bonificaciones.csv"), Golden("bonificaciones.csv", "collections"));
    SendCommand(d.get(), dlgRBonificaciones::IdPdf);
    // Each export opens its file: the CSV with the header alone, the filled CSV and the PDF. The
    // PDF is therefore the third, at index 2.
    ASSERT_EQ(OpenedDocuments().size(), 3u);
    EXPECT_EQ(OpenedDocuments()[2], "bonificaciones.pdf");
    // A letter page is 8.5 by 11 inches, 612 by 792 points at 72 to the inch; the larger number
    // first means the page lies on its side.
    EXPECT_NE(PdfInfo("bonificaciones.pdf").find("792 x 612 pts (letter)"), std::string::npos) << "landscape";
    const std::string text = PdfText("bonificaciones.pdf");
    EXPECT_NE(text.find("REPORTE DE BONIFICACIONES DEL 01/03/2026 AL 31/03/2026 - MATRIZ"), std::string::npos) << text;
    // Nothing of the period chosen after the fill (the page's print date may be any day).
    for (const char* t : {"DEL 01/02/2027", "AL 28/02/2027"}) EXPECT_EQ(text.find(t), std::string::npos) << text;
    EXPECT_EQ(text.find("CONSOLIDADO"), std::string::npos) << text;
    for (const char* t : {"INT. BONIF.", "MOR. BONIF.", "FORMA DE PAGO", "O'BRIEN GARCÍA PATRICK", "BN-GR", "704"})
        EXPECT_NE(text.find(t), std::string::npos) << t;
}

// A negative amount is red in the grid and plain text in the file; a failing function shows the server's
// message and leaves nothing to export.
TEST_F(BonificacionesWindowTest, ANegativeAmountIsRedAndAFailureExportsNothing)
{
    // The stub's columns are merely called a to o, so the window has to take the 15 values by
    // position. The first amount, -1234.5, and the total are negative, while the bonus in column 9
    // is a positive 1.
    AdminExec(Latin1(u8"CREATE FUNCTION zt_stub.rbonificaciones(integer, text, text, text, text, text, integer) "
                     u8"RETURNS TABLE (a text, b text, c text, d text, e date, f integer, g text, h numeric, i numeric, "
                     u8"j numeric, k numeric, l numeric, m numeric, n numeric, o text) LANGUAGE sql AS $$ "
                     u8"SELECT 'X1', 'ÑANDÚ', 'SIN GRUPO', 'P1', date '2026-03-02', 9, 'ADM', -1234.5, 0, 1, 0, 0, 0, "
                     u8"-1233.5, 'CAJA' $$;"));
    Window d = March();
    SendCommand(d.get(), dlgRBonificaciones::IdActualizar);
    wxGrid* grid = d->Report().Grid();
    ASSERT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(Utf8(grid->GetCellValue(0, 7)), "-1,234.50");
    EXPECT_EQ(grid->GetCellTextColour(0, 7), *wxRED);
    // A positive amount in the same row keeps another colour, so the red belongs to the cell and
    // not to the row.
    EXPECT_NE(grid->GetCellTextColour(0, 9), *wxRED);
    SendCommand(d.get(), dlgRBonificaciones::IdCsv);
    // The file is Latin-1, where Ñ is the byte D1 and Ú is DA. The literal is split after \xD1
    // because the A that follows is a hexadecimal digit too and would be read as part of the
    // escape.
    EXPECT_EQ(FileBytes("bonificaciones.csv"),
              kHeader + std::string("\r\nX1|\xD1" "AND\xDA|SIN GRUPO|P1|02/03/2026|9|ADM|-1,234.50|0.00|1.00|0.00|0.00|"
                                    "0.00|-1,233.50|CAJA\r\n"));

    // PostgreSQL does not let OR REPLACE change a function's result columns, so the full list is
    // repeated although this body returns nothing. It is written in plpgsql because plain SQL has
    // no RAISE.
    AdminExec(Latin1(u8"CREATE OR REPLACE FUNCTION zt_stub.rbonificaciones(integer, text, text, text, text, text, "
                     u8"integer) RETURNS TABLE (a text, b text, c text, d text, e date, f integer, g text, h numeric, "
                     u8"i numeric, j numeric, k numeric, l numeric, m numeric, n numeric, o text) LANGUAGE plpgsql AS "
                     u8"$$ BEGIN RAISE EXCEPTION 'Las bonificaciones no se pueden leer'; END $$;"));
    wxTEST_DIALOG(SendCommand(d.get(), dlgRBonificaciones::IdActualizar),
                  ExpectMessage("Error", "Las bonificaciones no se pueden leer"));
    // The row of the earlier fill must go as well, or a failed refresh would leave old figures
    // looking current.
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_TRUE(d->Report().FillFailed());
    SendCommand(d.get(), dlgRBonificaciones::IdCsv);
    EXPECT_EQ(FileBytes("bonificaciones.csv"), kHeader + std::string("\r\n"));
    SendCommand(d.get(), dlgRBonificaciones::IdPdf);
    // The total of the earlier fill is looked for, to show that the PDF does not fall back on
    // those rows.
    EXPECT_EQ(PdfText("bonificaciones.pdf").find("1,233.50"), std::string::npos);
    // The server's error must not leave a transaction open behind the message.
    EXPECT_EQ(TransactionDepth, 0);
}
