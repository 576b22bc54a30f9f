// The failure convention of the handlers that write: ask "Registrar ?", run guarded, show the caught
// message, roll back, and confirm with "Registro Exitoso".
#pragma once
#include <functional>
#include <string>
#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/string.h>

class wxDialog;

// "Registrar ?" in a Yes/No box titled "Pregunta"; true only for Yes.
bool AskRegistrar();
// Shows a caught 8-bit message under "Error" with an error icon; buttonStyle is wxOK or wxCANCEL.
void ShowErrorBox(const std::string& latin1Text, long buttonStyle = wxOK);
void ShowErrorBox(const wxString& text, long buttonStyle = wxOK);
// "Registro Exitoso" under "Información".
void ShowRegistroExitoso();
// The end of a save that went through: "Registro Exitoso", then the editor closes (wxID_OK when it runs
// modally).
void FinishSave(wxDialog* editor);
// "Registro Exitoso" in a plain OK box (no icon) under the caption a window gives, such as "Mensaje".
void ShowRegistroExitoso(const wxString& caption);
// Ends a dialog with a code: its modal loop when it is shown modally, else (a dialog a test drives) it only
// keeps the code.
void FinishDialog(wxDialog* dialog, int code);
// A plain OK box (no icon) with a text under a caption.
void ShowPlainBox(const wxString& text, const wxString& caption);
// A yes/no question titled "Pregunta"; true only for Yes.
bool AskPregunta(const wxString& question);
// Runs the block; a raised message rolls the open transaction back and is shown. Returns true when the
// block finished without raising.
bool RunGuarded(const std::function<void()>& block, long buttonStyle = wxOK);
// For the error being handled that no handler caught (the application's last resort): a database error rolls
// back what was open and shows its message, and the program goes on; true when it was one.
bool ShowUncaughtError();
class wxDialog;
// "Registro Exitoso", then the editor that saved closes with OK (hidden when it was not shown modally).
void CloseAfterSave(wxDialog* dialog);
