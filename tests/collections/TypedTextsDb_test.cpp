// A collection action's text and result, and a notice's text, typed texts that are hard on a program talking to a
// database: stored as typed (nothing cut, nothing escaped twice, nothing refused for its bytes) and shown the same when
// opened again.
#include "collections/TablonTestSupport.h"
#include "collections/dlgGestion.h"
#include "collections/dlgTablon.h"
#include "support/TypedTexts.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class TypedTextsTest : public TablonWindowTest
{
protected:
    void SetUp() override
    {
        TablonWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        LoadCatalogEventos();
    }
};

} // namespace

TEST_F(TypedTextsTest, ACollectionActionsTextAndResultAreStoredAndShownAsTyped)
{
    // The demo member with the overdue loan, her first recorded action.
    const std::string id = AdminScalar("SELECT min(gestionid) FROM gestion WHERE clienteid = 9");
    ASSERT_FALSE(id.empty());
    const auto of = ColumnOf("gestion", "gestionid = " + id);
    const TypedEditor e = {
        "gestion",
        [id] {
            cGestion g;
            g.GestionID = std::stoi(id);
            g.Load();
            return WindowPtr<wxWindow>(new dlgGestion(nullptr, 9, std::stol(id), g));
        },
        10005,
        "SELECT g::text FROM gestion g ORDER BY gestionid",
        {
            Typed("Texto", dlgGestion::kTextoLength, true, TypedRule::AsTyped, &dlgGestion::Texto, of("texto")),
            Typed("Resultado", dlgGestion::kResultadoLength, true, TypedRule::AsTyped, &dlgGestion::Resultado,
                  of("resultado")),
        },
        {}};
    CheckTypedTexts({[this](const std::string &sql) { return AdminScalar(sql); },
                     [this](const std::string &sql) { return AdminLines(sql); }, [] {}},
                    e);
}

TEST_F(TypedTextsTest, ANoticesTextIsStoredAndShownAsTyped)
{
    // The longest notice a field takes: two thousand characters, accented ones too.
    const std::string id = AdminScalar("SELECT min(tablonid) FROM tablon");
    ASSERT_FALSE(id.empty());
    const long cliente = std::stol(AdminScalar("SELECT clienteid FROM tablon WHERE tablonid = " + id));
    const TypedEditor e = {"tablon",
                           [id, cliente] {
                               cTablon t;
                               t.TablonID = std::stoi(id);
                               t.Load();
                               return WindowPtr<wxWindow>(new dlgTablon(nullptr, t, cliente, std::stoi(id)));
                           },
                           10005,
                           "SELECT t::text FROM tablon t ORDER BY tablonid",
                           {Typed("Texto", dlgTablon::kTextLength, true, TypedRule::AsTyped, &dlgTablon::Texto,
                                  "SELECT texto FROM tablon WHERE tablonid = " + id)},
                           {}};
    CheckTypedTexts({[this](const std::string &sql) { return AdminScalar(sql); },
                     [this](const std::string &sql) { return AdminLines(sql); }, [] {}},
                    e);
}
