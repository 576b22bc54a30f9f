// Test support of the administration's catalogue windows (branches, non-working days, addresses and
// occupations): the session as the demo administrator at the head office, the catalogues loaded as after a
// login, and the lists and editors worked as a user works them.
#pragma once
#include "common/Globals.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/Text.h"
#include "model/Catalogs.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DialogInput.h"
#include "widgets/advtable/AdvTableTestSupport.h"
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <wx/grid.h>

class CatalogWindowTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gSucursal = "MATRIZ";
        gSucursalID = 1;
        gNombreSucursal = "MATRIZ";
        gSerie = "ADM";
        for (int32_t &slot : CatalogRowCounts)
            slot = 0;
        LoadCatalogs();
    }
};

// "Registrar ?" answered Yes, then "Registro Exitoso".
inline void SaveConfirmed(wxWindow *window, int saveId)
{
    wxTEST_DIALOG(SendCommand(window, saveId), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Información", "Registro Exitoso"));
}

// The save refused with a message before or without the question.
inline void SaveRefused(wxWindow *window, int saveId, const char *utf8Message)
{
    wxTEST_DIALOG(SendCommand(window, saveId), ExpectMessage("Error", utf8Message));
}

// "Registrar ?" answered Yes, then the database's refusal.
inline void SaveRefusedByServer(wxWindow *window, int saveId, const char *utf8Message)
{
    wxTEST_DIALOG(SendCommand(window, saveId), ExpectMessage("Pregunta", "Registrar ?", wxID_YES),
                  ExpectMessage("Error", utf8Message));
}

// A command that shows no box and sends no command (a save with nothing to save, a delete with nothing picked).
inline void ExpectSilent(wxWindow *window, int commandId)
{
    EchoCapture echo;
    BoxRecorder boxes;
    SendCommand(window, commandId);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(echo.Commands().empty());
}

// The "Eliminar" confirmation of a list, answered.
inline ExpectMessage ConfirmDelete(const char *question, int answer = wxID_YES)
{
    return ExpectMessage("Eliminar", question, answer);
}

// How many lines of the echo are exactly this (Latin-1) text: the bare echo of a command, for one.
inline long EchoedLines(const EchoCapture &echo, const std::string &latin1Line)
{
    const std::vector<std::string> lines = echo.Lines();
    return std::count(lines.begin(), lines.end(), latin1Line);
}

// An edit window with the box " Solo en BD local" driven to a save: it opens with the box clear, type fills
// its fields, the box is ticked or not, "Registrar ?" is answered Yes, and the write echoed (bare, UTF-8 in
// the source) is the one expected, once.
template <class D>
DriveDialog<D> SavedTyped(std::function<void(D *)> type, bool local, const std::string &echoed, int saveId = 10005)
{
    return DriveDialog<D>([=](D *d) {
        EXPECT_FALSE(d->SoloLocal()->GetValue()) << "the box starts clear";
        type(d);
        d->SoloLocal()->SetValue(local);
        EchoCapture echo;
        SaveConfirmed(d, saveId);
        EXPECT_EQ(EchoedLines(echo, Latin1(echoed.c_str())), 1) << echoed;
        return wxID_OK;
    });
}
