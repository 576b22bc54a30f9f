// The bank movements the demo holds, opened in the deposit or withdrawal window as the bank movements list opens
// them and saved as they open, then with their texts and day changed and changed back: the movements, their
// entries and lines, the checkbooks and the number counters read afterwards what they read before. A reconciled
// movement is refused with its message and nothing written.
#include "support/DialogInput.h"
#include "support/PastDateReports.h"
#include "support/SaveAnswers.h"
#include "treasury/TesoreriaTest.h"
#include "treasury/dlgMoviBanco.h"
#include "treasury/dlgMoviBancoR.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace {

using Strings = std::vector<std::string>;

class SaveUnchangedTest : public KeptTablesTest<TesoreriaTest>
{
protected:

    // The tables a movement's save can write, every column by the row's key, and the sequences.
    // The last one to change an entry and when are stamped by every save of it.
    std::vector<PastDateReport> Tables() const
    {
        return TableColumns({"movibanco", "poliza", "movipoliza", "chequera", "polizanumero", "numerolibre",
                             "numeropiso", "periodo", "retirobanco", "contrato", "prestamo"},
                            {{"poliza", {"seriemodifico", "fechamodificacion"}}});
    }

    // The movement opened in its window as the list opens it (its checkbook's account chosen there), touched or
    // not, and saved; the error boxes it showed, the refusal to open among them.
    template <class Window> std::vector<std::string> OpenAndSave(long id, bool touch)
    {
        const std::string cuenta = AdminScalar("SELECT q.nocuenta FROM movibanco b JOIN chequera q USING (chequeraid) "
                                               "WHERE b.movibancoid = " +
                                               std::to_string(id));
        AnswerEveryBoxKeepErrors boxes;
        WindowPtr<Window> d(new Window(nullptr, FromLatin1(cuenta), id));
        if (!d->Refusal().empty()) {
            d->ShowModal();
        } else {
            if (touch) {
                for (wxTextCtrl *field : {d->Concepto(), d->NoDocumento(), d->Beneficiario()})
                    TypeAwayAndBack(field);
                // The day moved to the next and back, each with its event.
                const wxDateTime day = d->Fecha()->GetValue();
                const wxDateTime next = day + wxDateSpan::Day();
                ChooseDate(d->Fecha(), next.GetYear(), next.GetMonth() + 1, next.GetDay());
                ChooseDate(d->Fecha(), day.GetYear(), day.GetMonth() + 1, day.GetDay());
            }
            SendCommand(d.get(), BankMovementDialog::kGuardar);
        }
        EXPECT_EQ(TransactionDepth, 0);
        return boxes.errors;
    }

};

} // namespace

TEST_F(SaveUnchangedTest, AStoredBankMovementSavedAsOpenedLeavesEveryRowAsItWas)
{
    // A cheque paid to a supplier as the withdrawal window writes it; the demo has none.
    const cChequera &banorte = ChequeraOf("0123456789");
    MovimientosPoliza.clear();
    MovimientosPoliza[0] = Line(banorte.Cuenta, 0, 4321.09);
    MovimientosPoliza[1] = Line("540103", 4321.09, 0, "F-88", "Mantenimiento de equipo");
    const cMoviBancoR cheque =
        Withdrawal(banorte, 2026, 11, 27, "CH", "", Latin1(u8"REFACCIONES PÉREZ Y O'NEIL").c_str(), "PAGO A PROVEEDOR");
    MovimientosPoliza.clear();

    struct Case
    {
        std::string what;
        long id;
        bool deposito;
        bool conciliado;
    };
    std::vector<Case> cases{{"a cheque", cheque.MoviBancoID, false, false}};
    // Of each kind and checkbook the demo holds, the first movement, reconciled or not.
    for (const Strings &row : AdminRows(
             "SELECT DISTINCT ON (b.chequeraid, b.tipomovimiento, b.conciliado, b.importe > 0) b.movibancoid, "
             "b.tipomovimiento, b.conciliado, b.nodocumento FROM movibanco b WHERE NOT b.cancelado AND b.movibancoid "
             "<> " +
             std::to_string(cheque.MoviBancoID) +
             " ORDER BY b.chequeraid, b.tipomovimiento, b.conciliado, "
             "b.importe > 0, b.movibancoid"))
        cases.push_back({row[1] + " " + row[3] + (row[2] == "t" ? " reconciled" : ""), std::stol(row[0]),
                         row[1] == "DE" || row[1] == "01", row[2] == "t"});
    ASSERT_GE(cases.size(), 5u);

    const std::vector<PastDateReport> tables = Tables();
    for (bool touch : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what + (touch ? ", changed and changed back" : ", unchanged"));
            const Taken before = TakeReports(tables);
            const std::vector<std::string> errors =
                c.deposito ? OpenAndSave<dlgMoviBanco>(c.id, touch) : OpenAndSave<dlgMoviBancoR>(c.id, touch);
            if (c.conciliado) {
                ASSERT_EQ(errors.size(), 1u) << "refused with its message";
                EXPECT_NE(errors[0].find("conciliado"), std::string::npos) << errors[0];
            } else {
                for (const std::string &e : errors)
                    ADD_FAILURE() << e;
            }
            ExpectReportsAsBefore(tables, before);
        }
    }
}
