// ContratosLista: the contract list of a client's accounts windows (the account opening window and the client
// accounts window): the grid of seven columns filled from scontratoxcliente, the picked row, and the commands
// that open the contract editor on a new contract or on the picked one.
#pragma once
#include <functional>
#include <wx/grid.h>
#include <wx/window.h>

class Latin1GridTable;

class ContratosLista
{
public:
    // The grid over parent, 710 x 300 pixels, without rows: "ID" (hidden), "Tipo", "Contrato", "Inicio",
    // "Vencimiento", "Saldo" (right-aligned) and "Estatus"; whole rows selected, never edited in place. The row
    // the grid highlights (a click, the arrow keys) is the picked one; a double click picks its row and runs
    // "Editar" for the window's client (clienteId).
    // afterEditor: what the window does once the contract editor has closed (its list refreshed).
    ContratosLista(wxWindow* parent, std::function<long()> clienteId, std::function<void()> afterEditor);

    wxGrid* Grid() const { return m_grid; }

    // Writes the client's contracts from the first row on, appending rows only when the grid has too few;
    // rows past the list keep what they held. Sends "SELECT * from scontratoxcliente(%li);" (echoed bare) and
    // echoes each product code. The pick is forgotten. A failed select shows the server's message.
    void FillContratos(long clienteId);
    // Deletes every row, then appends so many empty ones; the pick is forgotten.
    void Reset(int emptyRows);

    // A click on a row: it becomes the picked row and its contract the picked one (0 for an empty row);
    // echoes "ContratoID " and the id.
    void Pick(int row);
    int PickedRow() const { return m_row; }
    long PickedContrato() const { return m_contrato; }

    // "Nuevo": echoes "Nuevo"; without a client says "Debe seleccionar primeramente al cliente !!!"; else
    // shows the contract editor on a new contract of the client, then runs afterEditor.
    void Nuevo();
    // "Editar": echoes "Editar"; with no contract picked (an empty row included) says "Seleccione el registro a
    // Editar", without a client as "Nuevo"; else shows the editor on the picked contract as stored, then runs
    // afterEditor.
    void Editar();

private:
    // The row the grid's cursor moved to becomes the picked one, silently.
    void Follow(int row);
    void Forget();

    wxWindow* m_parent;
    std::function<long()> m_clienteId;
    std::function<void()> m_afterEditor;
    wxGrid* m_grid;
    Latin1GridTable* m_table;
    int m_row = -1;
    long m_contrato = 0;
};
