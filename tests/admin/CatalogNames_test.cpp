// The catalogue editors send their names in capitals, in Latin-1. 'ÿ' and 'µ' are Latin-1 letters whose
// capitals are not: the save is refused with the database's message, and no name is stored with a '?'.
#include "admin/CatalogWindowTestSupport.h"
#include "admin/dlgColonia.h"
#include "admin/dlgMunicipio.h"
#include "admin/dlgOcupacion.h"
#include "admin/dlgSucursal.h"
#include <gtest/gtest.h>

// Types names holding a letter with no Latin-1 capital into four catalogue editors, saves, and
// checks that nothing was written. Each case pairs a table with a function that opens and fills
// its editor and the command id that saves it. Every case runs with both names, reading the table
// through Names before the editor opens and again after the refusal.
class CatalogNamesTest : public CatalogWindowTest
{
protected:
    std::string Names(const char *table) const
    {
        // The aggregate is ordered so that the before and after strings differ only when a stored
        // name does, not when rows come back in another order.
        return AdminScalar(std::string("SELECT string_agg(nombre, ',' ORDER BY nombre) FROM ") + table);
    }
};

TEST_F(CatalogNamesTest, ALetterWithoutALatin1CapitalIsRefusedNotStoredAsAQuestionMark)
{
    struct Case
    {
        const char *table;
        int saveId;
        std::function<wxDialog *(const wxString &)> open; // the editor, the name typed
    } cases[] = {
        {"municipio", 10005,
         [](const wxString &name) {
             auto *d = new dlgMunicipio(nullptr, -1, 21);
             d->Nombre()->ChangeValue(name);
             return d;
         }},
        {"colonia", 10005,
         [](const wxString &name) {
             auto *d = new dlgColonia(nullptr, -1, 1);
             d->CodigoPostal()->ChangeValue("72000");
             d->Nombre()->ChangeValue(name);
             return d;
         }},
        {"ocupacion", 10005,
         [](const wxString &name) {
             auto *d = new dlgOcupacion(nullptr, -1);
             d->Descripcion()->ChangeValue(name);
             return d;
         }},
        {"sucursal", 10011,
         [](const wxString &name) {
             // The branch case edits branch 1, while the other three editors open on a new record.
             auto *d = new dlgSucursal(nullptr, CatalogPositionOf(CatalogoSucursales, 1));
             d->Text("Nombre:")->ChangeValue(name);
             return d;
         }},
    };
    const struct
    {
        const char *typed, *message;
    } names[] = {
        {"san andrés ÿ", "El texto \"SAN ANDRÉS ÿ\" tiene un carácter que no se puede guardar (U+0178)"},
        {"µ norte", "El texto \"µ NORTE\" tiene un carácter que no se puede guardar (U+039C)"},
    };
    for (const Case &c : cases) {
        for (const auto &n : names) {
            SCOPED_TRACE(std::string(c.table) + ": " + n.typed);
            const std::string before = Names(c.table);
            WindowPtr<wxDialog> d(c.open(wxString::FromUTF8(n.typed)));
            d->Show();
            advtest::Settle();
            SaveRefusedByServer(d.get(), c.saveId, n.message);
            // A refused save must not leave its transaction open.
            EXPECT_EQ(TransactionDepth, 0);
            EXPECT_EQ(Names(c.table), before);
        }
    }
}
