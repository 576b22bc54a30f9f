// The journal entry the typed-texts and typed-figures guards type into: two lines of 30.00 (110101 to 210101)
// posted on 20 April 2026, opened in the entry window as the entries list opens it.
#pragma once
#include "accounting/dlgPoliza.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/TypedTexts.h"
#include <string>

// Posts one balanced entry before each test and gives derived tests windows onto it and queries
// against the database. SetUp has to store the entry's id before Open can use it. Each window
// loads the entry anew by that id, so reopening shows no leftovers of an earlier window.
class TypedEntryTest : public LedgerTest
{
protected:
    static constexpr int kGuardar = 10007, kEditar = 10008, kGuardarLinea = 10006;

    void SetUp() override
    {
        // A skip or fatal failure in the base returns only from the base, hence the check before
        // posting.
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gNombreSucursal = "Matriz";
        LoadCatalogSucursales();
        SetTestClock(2026, 6, 20, 10, 30);
        m_poliza =
            Post("D", 2026, 4, 20, "TECLEADA", {Line("110101", 30, 0, "A", "uno"), Line("210101", 0, 30, "B", "dos")})
                .PolizaID;
    }
    void TearDown() override
    {
        ResetTestClock();
        CatalogoSucursales.clear();
        MovimientosPoliza.clear();
        LedgerTest::TearDown();
    }

    // Static, so an editor's callback can hold the id without the fixture.
    static WindowPtr<wxWindow> OpenEntry(int32_t id)
    {
        cPoliza p;
        p.PolizaID = id;
        p.Load();
        return WindowPtr<wxWindow>(new dlgPoliza(nullptr, p));
    }
    WindowPtr<wxWindow> Open() const { return OpenEntry(m_poliza); }
    TypedDb Db() const
    {
        // The readers capture this fixture and must not outlive it.
        return {[this](const std::string &sql) { return AdminScalar(sql); },
                [this](const std::string &sql) { return AdminLines(sql); }, [] {}};
    }

    int32_t m_poliza = 0;
};
