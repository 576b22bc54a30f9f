// Test support of the contract windows: the catalogues they read loaded as after a login, the contracts as
// stored, and the beneficiary dialog filled as a user fills it.
#pragma once
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "clients/ClientesTestSupport.h"
#include "clients/dlgBeneficiario.h"
#include "model/Catalogs.h"
#include "model/cContrato.h"
#include "savings/dlgContrato.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

// The tools and keys of the contract windows.
const int kGuardarContrato = 10005;
const int kNuevaPartida = 10014;
const int kEditarPartida = 10015;
const int kEliminarPartida = 10016;
const int kGuardarBeneficiario = 1002;

// The beneficiary dialog as a user fills it: the names, the relationship and the share, an address of the
// first municipio and colonia of Puebla, then F10 answered Yes.
inline DriveDialog<dlgBeneficiario> CaptureBeneficiario(const char* nombre, const char* paterno, const char* parentesco,
                                                        const char* porcentaje)
{
    return DriveDialog<dlgBeneficiario>([=](dlgBeneficiario* d) {
        d->Nombre()->SetValue(wxString::FromUTF8(nombre));
        d->Paterno()->SetValue(wxString::FromUTF8(paterno));
        d->Parentesco()->SetValue(wxString::FromUTF8(parentesco));
        d->Porcentaje()->SetValue(porcentaje);
        int puebla = 0;
        for (const auto& entry : CatalogoEstados) {
            if (entry.first == 21) break;
            ++puebla;
        }
        PickEntry(d->Domicilio().Estado(), puebla);
        PickEntry(d->Domicilio().Municipio(), 0);
        PickEntry(d->Domicilio().Colonia(), 0);
        wxTEST_DIALOG(SendCommand(d, kGuardarBeneficiario), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
        return d->GetReturnCode();
    });
}

class ContratoTest : public ClientesTest
{
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        LoadCatalogs();
        BeneficiariosContrato.clear();
    }
    void TearDown() override
    {
        BeneficiariosContrato.clear();
        ClientesTest::TearDown();
    }

    std::string Scalar(const std::string& sql) const { return AdminScalar(sql); }
    int Number(const std::string& sql) const { return std::stoi(AdminScalar(sql)); }
    // The demo contract of a client and product.
    long ContratoDe(int clienteId, const char* producto) const
    {
        return Number("SELECT contratoid FROM contrato WHERE clienteid = " + std::to_string(clienteId) +
                      " AND productopid = '" + producto + "'");
    }
    // A contract as the account windows hand it to the editor: cleared, or loaded by id.
    static cContrato Loaded(long contratoId)
    {
        cContrato c;
        c.Clear();
        if (contratoId > 0) {
            c.ContratoID = static_cast<int32_t>(contratoId);
            c.Load();
        }
        return c;
    }
};
