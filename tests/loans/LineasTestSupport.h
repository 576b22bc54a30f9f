// Test support of the loan's lines: the guarantor and guarantee editors, the "Avala" list and the
// application's guarantor and guarantee pages, over the catalogues they read and the demo's loan of the
// first client (its two guarantors, its house, car and social-share guarantees).
#pragma once
#include <string>
#include <vector>
#include "loans/PrestamoTestSupport.h"
#include "loans/dlgAval.h"
#include "loans/dlgAvala.h"
#include "loans/dlgGarantia.h"

class LineasTest : public PrestamoTest
{
protected:
    // The editors' save and the application's line tools.
    static const int kGuardarLinea = 1002, kBuscarAval = 1009, kAvala = 1010;
    static const int kNuevoAval = 10024, kEditarAval = 10025, kEliminarAval = 10026;
    static const int kNuevaGarantia = 10030, kEditarGarantia = 10031, kEliminarGarantia = 10032;
    static const int kMinistraciones = 10033;

    void SetUp() override
    {
        PrestamoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogEstados();
        LoadCatalogTipoVivienda();
        LoadCatalogEmpresas();
    }
    void TearDown() override
    {
        CatalogoEstados.clear();
        CatalogoTipoVivienda.clear();
        CatalogoEmpresas.clear();
        CatalogoMunicipios.clear();
        CatalogoColonias.clear();
        CatalogoColoniasPorNombre.clear();
        PrestamoTest::TearDown();
    }

    // The demo's authorised loan of the first client.
    long DemoLoan() const { return LoanOf(2); }

    // A click on a grid cell, as the user's.
    static void ClickCell(wxGrid* grid, int row, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
    {
        wxGridEvent event(grid->GetId(), type, grid, row, 0);
        grid->ProcessWindowEvent(event);
    }
    static std::vector<std::string> Column(const wxGrid* grid, int col)
    {
        std::vector<std::string> cells;
        for (int r = 0; r < grid->GetNumberRows(); ++r) cells.push_back(Utf8(grid->GetCellValue(r, col)));
        return cells;
    }

    // A guarantor's required data typed and picked: names, company (the list's own), housing and address.
    static void FillGuarantor(dlgAval* d, const char* nombre, const char* paterno, const char* materno = "")
    {
        d->Nombre()->ChangeValue(wxString::FromUTF8(nombre));
        d->Paterno()->ChangeValue(wxString::FromUTF8(paterno));
        d->Materno()->ChangeValue(wxString::FromUTF8(materno));
        PickEntry(d->TipoVivienda(), 0);
        Pick(d->Address().Estado(), "PUEBLA");
        Pick(d->Address().Municipio(), "PUEBLA");
        Pick(d->Address().Colonia(), "CENTRO");
    }
    // The editors' save answered Yes; the editor's return code.
    template <class Editor> static int SaveLine(Editor* d)
    {
        wxTEST_DIALOG(SendCommand(d, kGuardarLinea), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
        return d->GetReturnCode();
    }
    // A new guarantor added through the application's "Nuevo" tool.
    static void AddGuarantor(dlgPrestamo* loan, const char* nombre, const char* paterno)
    {
        wxTEST_DIALOG(SendCommand(loan, kNuevoAval), DriveDialog<dlgAval>([&](dlgAval* d) {
                          FillGuarantor(d, nombre, paterno);
                          return SaveLine(d);
                      }));
    }
    // A new guarantee of a type with an owner's name (types 1 to 8 stand at positions 0 to 7).
    static void AddGuarantee(dlgPrestamo* loan, int tipo, const char* propietario)
    {
        wxTEST_DIALOG(SendCommand(loan, kNuevaGarantia), DriveDialog<dlgGarantia>([&](dlgGarantia* d) {
                          PickEntry(d->TipoGarantia(), tipo - 1);
                          d->NombrePropietario()->ChangeValue(wxString::FromUTF8(propietario));
                          return SaveLine(d);
                      }));
    }
    // The contract id of a client's contract of a product.
    int ContractOf(int clienteID, const char* producto) const
    {
        return static_cast<int>(Number("SELECT min(contratoid) FROM contrato WHERE clienteid = " +
                                       std::to_string(clienteID) + " AND productopid = '" + producto + "'"));
    }
};
