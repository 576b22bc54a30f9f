// The catalogue cache: the maps loaded after every successful login.
#pragma once

// Fills every catalogue map and its row count; run after each successful login ("Conectar" included).
void LoadCatalogs();
