// Test support of the loan balance reports: the session and stand-ins of the enquiry tests, the catalogues the
// windows list (loaded as after a login), and a portfolio of the first half of 2026 added to the demo
// (CarteraPrimerSemestre.sql beside the tests), read on 30/06/2026. The demo's own loan of that half, Rosa Elena
// Muñoz's (no client key, so first by key), is in force then too and the reports show it beside the fixture's.
#pragma once
#include <string>
#include <vector>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include "common/pdf/PdfTestTools.h"
#include "model/Catalogs.h"
#include "reports/portfolio/ConsultaTestSupport.h"
#include "support/DialogInput.h"
#include "support/Golden.h"

// The entries of a list, UTF-8.
inline Strings Entries(const wxOwnerDrawnComboBox* list)
{
    Strings items;
    for (unsigned int i = 0; i < list->GetCount(); ++i) items.push_back(Utf8(list->GetString(i)));
    return items;
}

inline std::string FieldText(const wxTextCtrl* field) { return Utf8(field->GetValue()); }

class SaldosPrestamosTest : public ConsultaTest
{
protected:
    void SetUp() override
    {
        ConsultaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string fixture = GoldenBytes("reports/loans", "../CarteraPrimerSemestre.sql");
        ASSERT_FALSE(fixture.empty()) << "no fixture CarteraPrimerSemestre.sql";
        AdminExec(Latin1(fixture.c_str()));
        LoadCatalogs();
    }
    static void LoadCatalogs()
    {
        LoadCatalogUsuarios();
        LoadCatalogClasificacionCredito();
        LoadCatalogProductosA();
        LoadCatalogEmpresas();
        LoadCatalogEstatusPrestamo();
    }
    // The sum of a column of a report's rows, in cents.
    static long long SumOf(const std::vector<Strings>& rows, size_t column)
    {
        long long cents = 0;
        for (const Strings& r : rows) cents += std::llround(std::stod(r.at(column)) * 100);
        return cents;
    }
    // The date of the fixture's reports.
    static constexpr const char* kCorte = "2026-06-30";
};
