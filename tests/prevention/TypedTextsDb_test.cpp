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
protected:
    void SetUp() override
    {
        PldListTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KeepAdminConnection();
    }
};

std::function<wxTextCtrl *(wxWindow *)> Field(wxTextCtrl *(dlgListaPLD::*get)() const)
{
    return [get](wxWindow *w) { return (static_cast<dlgListaPLD *>(w)->*get)(); };
}

} // namespace

TEST_F(TypedTextsTest, AWatchListPersonsNamesAliasAndAddressAreStoredAndShownAsTyped)
{
    // Every Latin-1 letter in capitals, every blank kept.
    const auto of = [](const char *column) {
        return std::string("SELECT ") + column + " FROM listapld WHERE listapldid = 3";
    };
    const TypedEditor e = {
        "listapld",
        [] { return WindowPtr<wxWindow>(new dlgListaPLD(nullptr, 3)); },
        10006,
        "SELECT l::text FROM listapld l ORDER BY listapldid",
        {
            {"Nombre", 140, false, TypedRule::Capitals, Field(&dlgListaPLD::Nombre), of("nombre")},
            {"Paterno", 40, true, TypedRule::Capitals, Field(&dlgListaPLD::Paterno), of("paterno")},
            {"Alias", 199, true, TypedRule::Capitals, Field(&dlgListaPLD::Alias), of("alias")},
            {"Direccion", 440, true, TypedRule::Capitals, Field(&dlgListaPLD::Direccion), of("direccion")},
        },
        {}};
    CheckTypedTexts({[this](const std::string &sql) { return AdminScalar(sql); },
                     [this](const std::string &sql) { return AdminLines(sql); }, [] {}},
                    e);
}
