// The failure convention of the dialog handlers.
#include "common/Guarded.h"
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include "common/Session.h"
#include "common/Text.h"

// Holds the message boxes and closing steps of handlers that write. Work runs inside RunGuarded,
// which turns a raised ZelvoError into a rollback, an error box and false; other exceptions pass
// through it. The closing functions test IsModal because EndModal is valid only for a dialog in
// its modal loop, and they differ in how they treat the other case.
bool AskPregunta(const wxString& question)
{
    wxMessageDialog dlg(nullptr, question, "Pregunta", wxYES_NO | wxICON_QUESTION);
    return dlg.ShowModal() == wxID_YES;
}

void FinishDialog(wxDialog* dialog, int code)
{
    if (dialog->IsModal())
        dialog->EndModal(code);
    else
        dialog->SetReturnCode(code);
}

bool AskRegistrar() { return AskPregunta("Registrar ?"); }

void ShowErrorBox(const wxString& text, long buttonStyle)
{
    wxMessageDialog dlg(nullptr, text, "Error", buttonStyle | wxICON_ERROR);
    dlg.ShowModal();
}

void ShowErrorBox(const std::string& latin1Text, long buttonStyle) { ShowErrorBox(FromLatin1(latin1Text), buttonStyle); }

void ShowRegistroExitoso()
{
    wxMessageDialog dlg(nullptr, "Registro Exitoso", wxString::FromUTF8("Información"), wxOK | wxICON_INFORMATION);
    dlg.ShowModal();
}

void FinishSave(wxDialog* editor)
{
    ShowRegistroExitoso();
    // Outside a modal loop the close is forced, so a close handler cannot veto it.
    if (editor->IsModal())
        editor->EndModal(wxID_OK);
    else
        editor->Close(true);
}

void ShowPlainBox(const wxString& text, const wxString& caption)
{
    wxMessageDialog dlg(nullptr, text, caption, wxOK | wxICON_NONE);
    dlg.ShowModal();
}

void ShowRegistroExitoso(const wxString& caption) { ShowPlainBox("Registro Exitoso", caption); }

bool RunGuarded(const std::function<void()>& block, long buttonStyle)
{
    std::string text;
    try {
        block();
        return true;
    } catch (const ZelvoError& e) {
        // The message is copied because the exception is gone once the handler ends, and the box
        // opens after that.
        text = e.Text();
    }
    // Roll back before the box: its modal loop lets the frame's timer run.
    RollbackTransaction();
    ShowErrorBox(text, buttonStyle);
    return false;
}

bool ShowUncaughtError()
{
    std::string text;
    try {
        // Rethrows the current exception to sort it by type. It must be called from within a
        // handler: with no exception active, this statement terminates the program.
        throw;
    } catch (const ZelvoError& e) {
        text = e.Text();
    } catch (...) {
        return false;
    }
    RollbackTransaction();
    ShowErrorBox(text);
    return true;
}

void CloseAfterSave(wxDialog* dialog)
{
    ShowRegistroExitoso();
    // Set before the branch because Hide, unlike EndModal, records no return code.
    dialog->SetReturnCode(wxID_OK);
    if (dialog->IsModal())
        dialog->EndModal(wxID_OK);
    else
        dialog->Hide();
}
