// Driving the journal windows in tests: typing into the line editor's fields and running it through its save
// as a user would (the dialogs answered and the commands sent as support/DialogInput.h does).
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <gtest/gtest.h>
#include <wx/testing.h>
#include "accounting/dlgMoviPoliza.h"
#include "support/Capture.h"
#include "support/DialogInput.h"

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
    wxTEST_DIALOG(SendCommand(d, 10006), ExpectMessage("Pregunta", "Registrar ?", wxID_YES));
    return d->GetReturnCode();
}
