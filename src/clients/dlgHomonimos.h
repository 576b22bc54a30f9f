// dlgHomonimos: "Homonimos", the clients who carry the same name as the one being captured (key, name and
// branch), as shomonimos finds them. It only shows: nothing is chosen or copied back.
#pragma once
#include <array>
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/grid.h>

class Latin1GridTable;

class dlgHomonimos : public wxDialog
{
public:
    // The names as typed: paternal surname, maternal surname, given names. The list is filled at once.
    dlgHomonimos(wxWindow* parent, const wxString& paterno, const wxString& materno, const wxString& nombre);

    // Runs the search and fills the grid and the row store; a failed command leaves both empty.
    void FillGrid();

    wxGrid* Grid() const { return m_grid; }
    // The rows shown, as the database sent them (Latin-1): key, full name, branch name.
    const std::vector<std::array<std::string, 3>>& Rows() const { return m_rows; }

private:
    wxString m_paterno, m_materno, m_nombre;
    wxGrid* m_grid = nullptr;
    Latin1GridTable* m_table = nullptr;
    std::vector<std::array<std::string, 3>> m_rows;
};
