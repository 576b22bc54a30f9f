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
#include <iterator>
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

    // The place of an id in a catalogue map in key order (the list's row); -1 when absent.
    template <class Map> static int PositionOf(const Map &map, typename Map::key_type id)
    {
        auto it = map.find(id);
        return it == map.end() ? -1 : static_cast<int>(std::distance(map.begin(), it));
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

// The "Eliminar" confirmation of a list, answered.
inline ExpectMessage ConfirmDelete(const char *question, int answer = wxID_YES)
{
    return ExpectMessage("Eliminar", question, answer);
}
