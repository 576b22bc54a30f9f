// The function keys, the save tool and the list grid of the windows, opened over a logged-in frame as the
// dialog driver opens them: what each of F1 to F12 sends, the " F10-Guardar" tool's command and short help,
// and how the first grid selects and labels.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <wx/grid.h>
#include <wx/toolbar.h>
#include "driver/DialogRegistry.h"
#include "driver/DriverBoxes.h"
#include "shell/FrameFixture.h"
#include "support/DialogInput.h"

namespace {

struct ExpectedWindow
{
    const char* className;
    const char* keys; // "F<n>=<command>" for each function key that sends one, in key order
    const char* save; // "<command> <short help>" of the " F10-Guardar" tool; "" when the window has none
    const char* grid; // as GridLook writes it; "" when the window has no grid
};

// The keys a window's accelerators give, as ExpectedWindow::keys writes them.
std::string FunctionKeys(wxWindow* window)
{
    std::string keys;
    for (int n = 1; n <= 12; ++n) {
        const int command = KeyCommand(window, WXK_F1 + n - 1);
        if (command == -1) continue;
        if (!keys.empty()) keys += ' ';
        keys += "F" + std::to_string(n) + "=" + std::to_string(command);
    }
    return keys;
}

// The " F10-Guardar" tool of any toolbar in the window, as ExpectedWindow::save writes it. Windows are
// told apart with dynamic_cast: wxDynamicCast casts down before it asks, which the sanitizer refuses.
std::string SaveTool(wxWindow* window)
{
    if (auto* toolbar = dynamic_cast<wxToolBar*>(window)) {
        for (size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
            if (tool->GetLabel() == " F10-Guardar")
                return std::to_string(tool->GetId()) + " " + Utf8(tool->GetShortHelp());
        }
    }
    for (wxWindow* child : window->GetChildren()) {
        const std::string found = SaveTool(child);
        if (!found.empty()) return found;
    }
    return "";
}

// The first grid in the window: its selection mode, row label width, caption alignment, smallest column
// width a user can drag to, and its columns.
std::string GridLook(wxWindow* window)
{
    if (auto* grid = dynamic_cast<wxGrid*>(window)) {
        int horizontal = 0, vertical = 0;
        grid->GetColLabelAlignment(&horizontal, &vertical);
        std::ostringstream look;
        look << "select=" << grid->GetSelectionMode() << " rowLabels=" << grid->GetRowLabelSize()
             << " align=" << horizontal << "," << vertical << " minWidth=" << grid->GetColMinimalAcceptableWidth()
             << " cols=" << grid->GetNumberCols();
        return look.str();
    }
    for (wxWindow* child : window->GetChildren()) {
        const std::string found = GridLook(child);
        if (!found.empty()) return found;
    }
    return "";
}

const ExpectedWindow kWindows[] = {
    {"dlgBusqueda", "F2=0", "", "select=1 rowLabels=0 align=0,2304 minWidth=15 cols=6"},
    {"dlgBusquedaCuenta", "F1=1", "", "select=0 rowLabels=0 align=0,2304 minWidth=15 cols=3"},
    {"dlgSucursalGrid", "F1=4", "", "select=1 rowLabels=0 align=0,2304 minWidth=0 cols=2"},
    {"dlgProductoaGrid", "F1=4", "", "select=1 rowLabels=0 align=0,2304 minWidth=15 cols=2"},
    {"dlgDocumentos", "F1=10010 F4=10005 F10=10006", "", ""},
    {"dlgClienteGrid", "F1=17 F2=1 F3=0", "", "select=1 rowLabels=0 align=0,2304 minWidth=0 cols=8"},
    {"dlgCliente", "F1=10034 F10=10031", "10031  Guardar", ""},
    {"dlgClienteMoral", "F1=10022 F10=10019", "10019  F10-Guardar", ""},
    {"dlgPrestamoGrid", "F1=20 F2=2 F3=0", "", "select=1 rowLabels=0 align=0,2304 minWidth=0 cols=9"},
    {"dlgPrestamoGridM", "F1=11 F2=1", "", "select=1 rowLabels=0 align=0,2304 minWidth=0 cols=9"},
    {"dlgAbonoI", "F5=10006 F10=10007", "10007  Guardar", "select=0 rowLabels=0 align=0,2304 minWidth=0 cols=24"},
    {"dlgAbonoGrupal", "F5=10006 F10=10007", "10007  Guardar", "select=0 rowLabels=0 align=0,2304 minWidth=0 cols=22"},
    {"dlgMinistraciones", "F1=4", "", "select=1 rowLabels=0 align=0,2304 minWidth=0 cols=5"},
    {"dlgMoviBanco", "F1=10014 F3=10012 F10=10005", "10005 Realizar el registro de la transacci\xC3\xB3n",
     "select=1 rowLabels=82 align=0,2304 minWidth=15 cols=8"},
    {"dlgMoviBancoR", "F1=10014 F3=10012 F10=10005", "10005 Realizar el registro de la transacci\xC3\xB3n",
     "select=1 rowLabels=82 align=0,2304 minWidth=15 cols=8"},
    {"dlgCatalogoGrid", "F1=3", "", "select=1 rowLabels=0 align=0,2304 minWidth=15 cols=3"},
    {"dlgPolizas", "F1=11 F2=0", "", "select=1 rowLabels=50 align=0,2304 minWidth=0 cols=8"},
    {"dlgMoviPoliza", "F3=10009 F10=10006", "10006  Guardar", ""},
    {"dlgCatalogo", "F1=10013 F3=10014 F10=10010", "10010  Guardar", ""},
    {"dlgPeriodo", "F1=10009 F2=10005", "", ""},
    {"dlgEjercicio", "F1=10010 F2=10005", "", ""},
    {"dlgConexionesActivasGrid", "F1=1", "", "select=1 rowLabels=82 align=0,2304 minWidth=15 cols=2"},
    {"dlgAutorizacionGrid", "F1=5 F2=1", "", "select=1 rowLabels=0 align=0,2304 minWidth=0 cols=9"},
    {"dlgCargaDepositos", "F5=10005 F10=10006", "10006  Guardar",
     "select=1 rowLabels=0 align=0,2304 minWidth=15 cols=10"},
    {"dlgDepositoi", "F2=0 F3=1 F6=2 F7=3 F11=4 F12=5", "", ""},
    {"dlgDepositoNormal", "F10=10009", "10009  Guardar", ""},
    {"dlgCaja", "F1=10017 F3=10005 F4=10006 F5=10007 F7=10009 F8=10012 F9=10013 F10=10014", "",
     "select=0 rowLabels=0 align=0,2304 minWidth=0 cols=5"},
    {"dlgCorteCaja", "F1=10010 F2=10007", "", "select=1 rowLabels=0 align=0,2304 minWidth=15 cols=5"},
    {"dlgGestion", "F1=10011 F10=10005", "10005  Guardar", ""},
    {"dlgTablon", "F1=10012 F10=10005", "10005  Guardar", ""},
    {"dlgHomonimos", "", "", "select=1 rowLabels=0 align=0,2304 minWidth=15 cols=3"},
};

} // namespace

TEST_F(FrameTest, EachWindowsFunctionKeysAndSaveTool)
{
    ASSERT_NE(MakeFrame(), nullptr);
    std::ostringstream boxes;
    DriverBoxes answers(boxes, false);
    for (const ExpectedWindow& expected : kWindows) {
        SCOPED_TRACE(expected.className);
        const DriverEntry* entry = FindRegisteredDialog(expected.className);
        ASSERT_NE(entry, nullptr);
        wxDialog* window = entry->make(m_frame, DriverArgs());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(FunctionKeys(window), expected.keys);
        EXPECT_EQ(SaveTool(window), expected.save);
        EXPECT_EQ(GridLook(window), expected.grid);
        window->Destroy();
        wxTheApp->ProcessIdle();
    }
}
