// DocumentChecklist: the document checklist table and its commands, shared by the checklist of a client
// file and that of a loan. Rows come in sdocumento layout (0 document id, 1 user serie, 2 client, 3 type,
// 4 loan, 5 delivered "1"/"0", 6 date, 7 scan object id or 0). A click on "Entregado" asks and stores the
// mark through cDocumento; the scan of the current row is viewed, stored and deleted through the owner's
// transfers, exchanged with the file "doc.pdf" in the working directory.
// A cell changes only after its database write succeeded; a failed write puts it back.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <wx/string.h>
#include <wx/toolbar.h>
#include <wx/window.h>
#include "widgets/advtable/wxAdvTable.h"

class cDocumento;

// What differs between owners (client, loan): whose record a checklist row is, and the scan transfers.
struct DocumentTransfers
{
    // The owner id a loaded record belongs to (its client, or its loan); below 1 means none.
    std::function<long(const cDocumento&)> owner;
    // Writes the owner's stored scan of a type to "doc.pdf"; returns its object id, 0 when none is stored.
    std::function<unsigned int(long owner, int32_t tipo)> load;
    // Stores a file as the owner's scan of a type.
    std::function<void(const std::string& path, long owner, int32_t tipo)> save;
    // Deletes the owner's scan of a type.
    std::function<void(long owner, int32_t tipo)> remove;
};

class DocumentChecklist
{
public:
    enum { ColDocumentoID, ColTipoDocumentoID, ColDocumento, ColUsuario, ColEntregado, ColFecha, ColDigitalizado, ColCount };
    // Tool and key commands of the checklist windows.
    enum { IdNuevo = 10005, IdGuardar = 10006, IdVerDocumento = 10007, IdCapturar = 10008, IdBorrar = 10009, IdAyuda = 10010 };

    // The table (910 x 500, whole-row selection) over one empty row of seven cells.
    DocumentChecklist(wxWindow* parent, DocumentTransfers transfers, bool resizableColumns = false);

    // The three tools, a separator after the first and after the second; labels beside the pictures, or
    // pictures only with the short help as tooltip.
    static wxToolBar* MakeToolBar(wxWindow* parent, bool labels);
    // F1 help, F4 "Nuevo" and F10 (echo only) for the window.
    static void SetKeys(wxWindow* window);

    wxAdvTable* Table() const { return m_table; }

    // Echoes "Buscar cliente en base a la captura " and the select (bare), runs it and writes its rows; with
    // no row (or a failed select, whose message is shown) the table keeps one empty row. No row is current
    // afterwards.
    void Fill(const std::string& command);

    // A left click on a cell (the table has already toggled a check): the row becomes current; on
    // "Entregado" asks "Registrar ?" and stores the mark with the user and today's date. Space, Enter and
    // Backspace on an "Entregado" box do the same.
    void CellLeftClick(int row, int col);

    // The tools, on the current row: the one the table highlights, by a click, a press or the arrow keys.
    // Before any of them they answer "Seleccione el registro".
    void View();
    void Capture();
    void Delete();

    int CurrentRow() const { return m_row; }
    int32_t CurrentTipo() const { return m_tipo; }
    long CurrentDocumento() const { return m_documentoId; }
    // The owner of the document last viewed, stored or deleted.
    long Owner() const { return m_owner; }
    int RowCount() const { return m_table->GetRowCount(); }
    wxString Cell(int row, int col) { return m_table->GetCellValue(row, col); }

private:
    // The row the table highlights becomes current, without touching its marks.
    void Follow(int row);
    void OnKey(wxKeyEvent& event);
    void ToggleEntregado(int row);
    // Loads the current row's record; its owner becomes Owner().
    void LoadCurrent();
    bool HasCurrentRow() const;
    // False, after "Seleccione el registro", before the first click on a cell.
    bool RequireCurrentRow();
    void SetCell(int row, int col, const wxString& value);

    wxAdvTable* m_table;
    wxAdvDefaultTableDataModel* m_model; // owned by the table
    wxAdvHdrCell m_rowHeader;
    DocumentTransfers m_transfers;
    int m_row = -1;
    int32_t m_tipo = 0;
    long m_documentoId = 0;
    long m_owner = 0;
};

// The name a checklist row shows for a user serie: one blank, then the user's name (nothing after the blank
// for an unknown serie).
wxString ChecklistUserName(const std::string& serie);
