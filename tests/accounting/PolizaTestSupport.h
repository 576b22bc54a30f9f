// Driving the journal windows in tests: a nested modal dialog answered by an action, typing into fields,
// and the line editor run through its save as a user would.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "accounting/dlgMoviPoliza.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

// Expects a modal dialog of class T and runs the action on it instead of its modal loop; the action's
// answer is what ShowModal returns.
template <class T> class Drive : public wxExpectModalBase<T, Drive<T>>
{
public:
    explicit Drive(std::function<int(T*)> action) : m_action(std::move(action)) {}

protected:
    int OnInvoked(T* dlg) const override { return m_action(dlg); }
    wxString GetDefaultDescription() const override { return "a driven dialog"; }

private:
    std::function<int(T*)> m_action;
};

// A command as its tool or its key sends it.
inline void Command(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// The values a user types into the line editor; nullptr leaves a field as it is.
struct LineInput
{
    const char* cuenta = nullptr; // typed into the capture field
    const char* cargo = nullptr;
    const char* abono = nullptr;
    const char* referencia = nullptr;
    const char* concepto = nullptr;
};

inline void TypeLine(dlgMoviPoliza* d, const LineInput& in)
{
    // The credit before the debit: a positive one clears the other, a negative debit leaves the credit.
    if (in.cuenta) d->CapturaCuenta()->SetValue(wxString::FromUTF8(in.cuenta));
    if (in.abono) d->Abono()->SetValue(wxString::FromUTF8(in.abono));
    if (in.cargo) d->Cargo()->SetValue(wxString::FromUTF8(in.cargo));
    if (in.referencia) d->Referencia()->SetValue(wxString::FromUTF8(in.referencia));
    if (in.concepto) d->Concepto()->SetValue(wxString::FromUTF8(in.concepto));
}

// Types the line, saves with F10 and answers "Registrar ?" with Yes; returns the editor's result.
inline int TypeAndSave(dlgMoviPoliza* d, const LineInput& in)
{
    TypeLine(d, in);
    wxTEST_DIALOG(Command(d, 10006), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    return d->GetReturnCode();
}
