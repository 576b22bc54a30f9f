// The journal entry window's data tests: the session as the window needs it (the head office's name, the
// branches read, the clock on 20 June 2026), a stored entry opened as the entries list opens it, and the entry
// the typed-texts and typed-figures guards type into: two lines of 30.00 (110101 to 210101) posted on 20 April
// 2026.
#pragma once
#include "accounting/dlgPoliza.h"
#include "model/Catalogs.h"
#include "model/LedgerFixture.h"
#include "support/Capture.h"
#include "support/DialogInput.h"
#include "support/TypedTexts.h"
#include <string>

class EntryWindowTest : public LedgerTest
{
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gNombreSucursal = "Matriz";
        LoadCatalogSucursales();
        SetTestClock(2026, 6, 20, 10, 30);
    }
    void TearDown() override
    {
        ResetTestClock();
        CatalogoSucursales.clear();
        MovimientosPoliza.clear();
        LedgerTest::TearDown();
    }

    // A stored entry in its window, as the entries list opens it.
    static WindowPtr<dlgPoliza> OpenEntry(int32_t id)
    {
        cPoliza p;
        p.PolizaID = id;
        p.Load();
        return WindowPtr<dlgPoliza>(new dlgPoliza(nullptr, p));
    }
};

class TypedEntryTest : public EntryWindowTest
{
protected:
    static constexpr int kGuardar = 10007, kEditar = 10008, kGuardarLinea = 10006;

    void SetUp() override
    {
        EntryWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_poliza =
            Post("D", 2026, 4, 20, "TECLEADA", {Line("110101", 30, 0, "A", "uno"), Line("210101", 0, 30, "B", "dos")})
                .PolizaID;
    }

    WindowPtr<wxWindow> Open() const { return OpenEntry(m_poliza); }
    TypedDb Db() const
    {
        return AdminReads();
    }

    int32_t m_poliza = 0;
};
