// BankPrintouts: the four printouts of a bank movement that the bank movements window starts: its journal entry
// ("poliza.pdf"), the cheque (printed through the toolkit), the entry-and-cheque form ("polizachequef.pdf") and
// the bank receipt ("recibobanco.pdf"). Each writes its file in the working directory and opens it.
#pragma once
#include <wx/window.h>
#include "common/pdf/ReportTables.h"

// The movement is still there with its entry; else "Movimiento sin poliza, Verifique !!!" and false.
bool BankMovementPrintable(long moviBancoID);
// The journal entry that books the movement; heading and table receive the rows printed (two and six cells). A
// movement without an entry shows "Movimiento sin poliza, Verifique !!!" and prints nothing.
bool PrintBankEntry(long moviBancoID, ReportRows& heading, ReportRows& table);
// rformatocheque's lines after "Imprimir el Movimiento ?", the page set-up and the print dialog.
void PrintBankCheque(wxWindow* parent, long moviBancoID);
// The form filled by pdftk or drawn from markup, as rpolizachequetipoformato chooses.
bool PrintBankEntryCheque(long moviBancoID);
// The receipt, only for a movement whose cost reads 0 or more.
bool PrintBankReceipt(long moviBancoID);
