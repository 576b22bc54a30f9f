// The catalogue cache. The maps arrive with their loaders; until then the login loads nothing here.
#include "model/Catalogs.h"

void LoadCatalogs() {}
