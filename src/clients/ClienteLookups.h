// The client lookups the client-file windows share: a key field to a client (FindCliente), an id to its key
// (FindClaveCliente), a key to its id (FindClienteId), and the row hand-over of the client list
// (FindClienteByRow). Keys are held as strings of any length.
#pragma once
#include <cstdint>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/window.h>
#include "common/report/ClientKeyLookup.h"

class cCliente;

// The key field's client, loaded by key into cliente, and its id.
// - A typed key (the field's text in capitals, blanks kept) goes to fclientexclave; found, the record is
//   loaded by that key and the field keeps the text as typed (Found). A key fclientexclave knows but
//   scliente does not gives the id with the emptied record.
// - An empty field, or a typed key no client has, opens the client search over parent. A choice is written
//   into the field and loaded (Found; NotFound with id 0 if it cannot be loaded).
// - The search closed without a choice changes nothing (NoChoice) after an empty field; after a typed key
//   that no client has, the client is cleared: id 0, the record emptied with its not-found byte set
//   (NotFound), the field keeping what was typed.
// A failed command shows the server's message and counts as NotFound.
ClientKeyResult FindCliente(wxWindow* parent, wxTextCtrl* keyField, cCliente& cliente, int32_t& clienteId);

// The key of a client id, "" for an id no client with a key has. Sends
// "select * from fbuscaclavecliente(%li)" and echoes it after running. A failed command shows the server's
// message and gives "".
wxString FindClaveCliente(int32_t clienteId);

// The id of a key, without any dialog: true and the id when a client has it; false, clienteId untouched,
// otherwise. An empty key sends nothing. A failed command shows the server's message and gives false.
bool FindClienteId(const wxString& clave, int32_t& clienteId);

// The row hand-over of the client list: every window opened with a row of the list finds its client here.
// Row n is the client n steps down from the highest ClienteID of CatalogoClientes (row 0 the highest);
// nullptr for a negative row or one at or past the end. The pointer is valid until the map next changes:
// copy the record to keep it.
const cCliente* FindClienteByRow(int row);

// The client's notices in force, each in its own "AVISO" box (information icon, OK), oldest first. Sends
// "select texto from ftablon(%li) where vigente='VIGENTE';" (echoed bare) and echoes "Encontro aviso
// Mostrarlo" before each box. A failed select reads as no notice; client 0 has none.
void ShowClientNotices(long clienteId);
// The bank movement dialogs' form: only the first notice in force whose validity date is today or later
// (a notice without one is not shown), through "select texto from ftablon(%li) where vigente='VIGENTE' AND
// FECHAVENCIMIENTO>=CURRENT_DATE;".
void ShowFirstClientNotice(long clienteId);
