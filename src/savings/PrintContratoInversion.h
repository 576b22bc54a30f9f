// PrintContratoInversion: the printed investment contract of one contract, into "contratoinversionf.pdf" in the
// working directory, opened.
#pragma once

// chooseRoute: the account opening window's form, which asks for a picked contract ("Seleccione el registro")
// and lets fcontratoinversiontipoformato choose between the filled blank form and the document drawn from
// markup. Otherwise the form is filled for whatever id is given (the client accounts window's form). A form
// the database gives no text for, or whose blank form is missing, says "Error al generar formato, Verifique !!!".
void PrintContratoInversion(long contratoId, bool chooseRoute);
