// A watch-list person typed texts that are hard on a program talking to a database: stored in capitals as the
// window makes them (nothing cut, nothing escaped twice, nothing refused for its bytes) and shown the same when
// the person is opened again.
#include "prevention/PldListTestSupport.h"
#include "prevention/dlgListaPLD.h"
#include "support/TypedTexts.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class TypedTextsTest : public PldListTest
{
};

} // namespace

TEST_F(TypedTextsTest, AWatchListPersonsNamesAliasAndAddressAreStoredAndShownAsTyped)
{
    // Every Latin-1 letter in capitals, every blank kept.
    const auto of = ColumnOf("listapld", "listapldid = 3");
    const TypedEditor e = {
        "listapld",
        [] { return WindowPtr<wxWindow>(new dlgListaPLD(nullptr, 3)); },
        10006,
        "SELECT l::text FROM listapld l ORDER BY listapldid",
        {
            Typed("Nombre", 140, false, TypedRule::Capitals, &dlgListaPLD::Nombre, of("nombre")),
            Typed("Paterno", 40, true, TypedRule::Capitals, &dlgListaPLD::Paterno, of("paterno")),
            Typed("Alias", 199, true, TypedRule::Capitals, &dlgListaPLD::Alias, of("alias")),
            Typed("Direccion", 440, true, TypedRule::Capitals, &dlgListaPLD::Direccion, of("direccion")),
        },
        {}};
    CheckTypedTexts(AdminReads(),
                    e);
}

TEST_F(TypedTextsTest, AWatchListPersonsMothersNameAndRfcAreStoredAndShownAsTyped)
{
    const auto of = ColumnOf("listapld", "listapldid = 3");
    const TypedEditor e = {"listapld",
                           [] { return WindowPtr<wxWindow>(new dlgListaPLD(nullptr, 3)); },
                           10006,
                           "SELECT l::text FROM listapld l ORDER BY listapldid",
                           {
                               Typed("Materno", 40, true, TypedRule::Capitals, &dlgListaPLD::Materno, of("materno")),
                               Typed("RFC", 15, true, TypedRule::Capitals, &dlgListaPLD::RFC, of("rfc")).AsKey(),
                           },
                           {}};
    CheckTypedTexts(AdminReads(),
                    e);
}
