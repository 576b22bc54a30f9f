// A collection action's text and result, and a notice's text, typed texts that are hard on a program talking to a
// database: stored as typed (nothing cut, nothing escaped twice, nothing refused for its bytes) and shown the same when
// opened again.
#include "collections/TablonTestSupport.h"
#include "support/TypedTexts.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class TypedTextsTest : public TypedCollectionTest
{
};

} // namespace

TEST_F(TypedTextsTest, ACollectionActionsTextAndResultAreStoredAndShownAsTyped)
{
    const std::string id = FirstAction();
    ASSERT_FALSE(id.empty());
    const auto of = ColumnOf("gestion", "gestionid = " + id);
    const TypedEditor e = {
        "gestion",
        [id] { return OpenAction(id); },
        10005,
        "SELECT g::text FROM gestion g ORDER BY gestionid",
        {
            Typed("Texto", dlgGestion::kTextoLength, true, TypedRule::AsTyped, &dlgGestion::Texto, of("texto")),
            Typed("Resultado", dlgGestion::kResultadoLength, true, TypedRule::AsTyped, &dlgGestion::Resultado,
                  of("resultado")),
        },
        {}};
    CheckTypedTexts(AdminReads(),
                    e);
}

TEST_F(TypedTextsTest, ANoticesTextIsStoredAndShownAsTyped)
{
    // The longest notice a field takes: two thousand characters, accented ones too.
    const std::string id = AdminScalar("SELECT min(tablonid) FROM tablon");
    ASSERT_FALSE(id.empty());
    const long cliente = std::stol(AdminScalar("SELECT clienteid FROM tablon WHERE tablonid = " + id));
    const TypedEditor e = {"tablon",
                           [id, cliente] { return OpenNotice(id, cliente); },
                           10005,
                           "SELECT t::text FROM tablon t ORDER BY tablonid",
                           {Typed("Texto", dlgTablon::kTextLength, true, TypedRule::AsTyped, &dlgTablon::Texto,
                                  "SELECT texto FROM tablon WHERE tablonid = " + id)},
                           {}};
    CheckTypedTexts(AdminReads(),
                    e);
}
