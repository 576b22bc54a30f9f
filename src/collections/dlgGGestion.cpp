// dlgGGestion on fclientexclave and sgestioncliente; the actions are edited in dlgGestion.
#include "collections/dlgGGestion.h"
#include "collections/dlgGestion.h"
#include "common/Guarded.h"
#include "common/Session.h"
#include "model/cGestion.h"

namespace {

// Lists a client's collection actions by giving ClientItemList a layout, the columns and three
// callbacks: one builds the query for a client, one opens the editor for a new action and one
// opens it for the chosen action. Both editing callbacks work on a local cGestion and show
// dlgGestion modally, so the record outlives the dialog.
ClientItemListLayout ListLayout()
{
    ClientItemListLayout layout;
    layout.helpTopic = 25;
    layout.gridSize = wxSize(680, 400);
    layout.idWord = "GestionID";
    return layout;
}

} // namespace

dlgGGestion::dlgGGestion(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Gestion de cobranza", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_list(
          this, ListLayout(),
          {{"ID", 0},
           {"Serie", 100},
           {"Fecha", 100, ReportCell::Date},
           {"Prestamo", 100},
           {"Vigencia", 100, ReportCell::Date},
           {"Evento", 250}},
          [](long clienteId) { return FormatCommand("SELECT * from sgestioncliente(%li);", clienteId); },
          [this](long clienteId) {
              cGestion gestion;
              gestion.Clear();
              dlgGestion editor(this, clienteId, m_list.SelectedID(), gestion);
              editor.ShowModal();
          },
          [this](long clienteId, long gestionId) {
              cGestion gestion;
              gestion.Clear();
              gestion.GestionID = static_cast<int32_t>(gestionId);
              // The stored action is read before the editor is built, since the editor shows what
              // the record holds. A failed read returns false and opens no editor.
              if (!RunGuarded([&] { gestion.Load(); })) return false;
              LogLine(m_list.SelectedIdText());
              dlgGestion editor(this, clienteId, gestionId, gestion);
              editor.ShowModal();
              return true;
          })
{
}
