// The configuration store of the program ("zelvo") and the five login keys kept in it. The password is never
// stored.
#pragma once

// Switches on the recording of defaults: a key read while absent is written with its (empty) default.
void OpenConfigurationStore();
// Reads "Usuario", "Sucursal", "BD", "Servidor" and "Puerto" under "/Login" into the login globals.
void ReadLoginKeys();
// Writes the five login globals back under their full paths and flushes the store.
void WriteLoginKeys();
