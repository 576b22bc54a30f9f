// dlgTablonGrid on fclientexclave and ftablon; the notices are edited in dlgTablon.
#include "collections/dlgTablonGrid.h"
#include "collections/dlgTablon.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "model/cTablon.h"

namespace {

// Shows a client's notices in a ClientItemList, which gets this layout, the columns and three
// callbacks. The first writes the query for a client, the second opens dlgTablon on a cleared
// notice with id 0, and the third loads the selected notice and opens the editor on it.
ClientItemListLayout ListLayout()
{
    ClientItemListLayout layout;
    layout.helpTopic = 25;
    layout.separatorBeforeEditar = false;
    layout.expand = true;
    layout.gridSize = wxSize(740, 300);
    layout.idWord = "TablonID";
    layout.doubleClickEchoesId = false;
    return layout;
}

} // namespace

// The ID column has width 0: it carries each notice's key without showing it. The last callback
// uses m_list, so it must not run before the list is fully built.
dlgTablonGrid::dlgTablonGrid(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Tablón de Avisos"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_list(
          this, ListLayout(),
          {{"ID", 0},
           {"Serie", 100},
           {"Fecha", 120, ReportCell::Date},
           {wxString::FromUTF8("Descripción"), 270},
           {"Vencimiento", 120, ReportCell::Date},
           {"Estatus", 100}},
          [](long clienteId) { return FormatCommand("SELECT * from ftablon(%li);", clienteId); },
          [this](long clienteId) {
              cTablon tablon;
              tablon.Clear();
              dlgTablon editor(this, tablon, clienteId, 0);
              editor.ShowModal();
          },
          [this](long clienteId, long tablonId) {
              LogLine(m_list.SelectedIdText());
              cTablon tablon;
              tablon.Clear();
              tablon.TablonID = static_cast<int32_t>(tablonId);
              // The id is set beforehand as the key to load by. A failed load returns false and
              // opens no editor; true means the editor was shown, whether or not anything was
              // saved.
              if (!RunGuarded([&] { tablon.Load(); })) return false;
              dlgTablon editor(this, tablon, clienteId, static_cast<int32_t>(tablonId));
              editor.ShowModal();
              return true;
          })
{
}
