// The typed-texts and typed-figures guards on the administration's editors: the rows read as the superuser and
// the catalogues read again before each window opens, as a new login reads them.
#pragma once
#include "admin/CatalogWindowTestSupport.h"
#include "support/TypedTexts.h"
#include <string>

class TypedCatalogTest : public CatalogWindowTest
{
protected:
    TypedDb Db() const
    {
        return AdminReads([] { LoadCatalogs(); });
    }
};
