// The program's own pictures, compiled in: splash, about logo, window icon and toolbar pictures.
#pragma once
#include <wx/bitmap.h>
#include <wx/icon.h>

// The built-in splash picture, 800 x 394.
wxBitmap SplashPicture();
// The about box logo, 294 x 151.
wxBitmap AboutLogoPicture();
// The window icon "zelvo".
wxIcon ZelvoIcon();
// A 27 x 27 toolbar picture by name: "guardar", "actualizar", "pdf", "csv", "buscar", "nuevo", "editar",
// "borrar", "imprimir", "salir", and the drawn "entrar", "preferencias", "expediente" (a file folder),
// "distribuir", "liquidar", "layout" (a page of lines), "calcular" (a calculator), "foto" (a framed picture)
// and "camara". An unknown name gives an invalid bitmap.
wxBitmap ToolPicture(const char* name);
