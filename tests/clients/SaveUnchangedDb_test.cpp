// The editors a promoter or a loan officer opens on a stored record, saved with nothing changed, and saved again
// after a field was changed and changed back: every row of every table reads afterwards what it read before.
#include <gtest/gtest.h>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/msgdlg.h>
#include "clients/ClienteFileSupport.h"
#include "clients/dlgBeneficiario.h"
#include "clients/dlgClienteMoral.h"
#include "clients/dlgEmpresa.h"
#include "clients/dlgGrupo.h"
#include "loans/dlgAval.h"
#include "loans/dlgGarantia.h"
#include "loans/dlgPrestamo.h"
#include "model/cContrato.h"
#include "savings/dlgContrato.h"
#include "support/DialogInput.h"
#include "support/EditorFixtures.h"
#include "support/GroupCheck.h"
#include "support/LedgerCheck.h"
#include "support/LoanCheck.h"

namespace {

using Strings = std::vector<std::string>;

const int kGuardarCliente = 10031, kGuardarMoral = 10019, kGuardarEmpresa = 10010, kGuardarGrupo = 10005,
          kGuardarPrestamo = 10006, kGuardarContrato = 10005, kEditarBeneficiario = 10015,
          kEditarAval = 10025, kEditarGarantia = 10031, kGuardarLinea = 1002;

// "Registrar ?" answered Yes when the save asks it; an editor that finds nothing changed asks nothing.
class YesIfAsked : public wxExpectModalBase<wxMessageDialog, YesIfAsked>
{
public:
    explicit YesIfAsked(bool* asked) : m_asked(asked) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        *m_asked = true;
        EXPECT_EQ(Utf8(dlg->GetMessage()), "Registrar ?");
        return wxID_YES;
    }

private:
    bool* m_asked;
};

// A client's notices in force, shown as the file opens, read and closed.
class NoticeRead : public wxExpectModalBase<wxMessageDialog, NoticeRead>
{
protected:
    int OnInvoked(wxMessageDialog*) const override { return wxID_OK; }
};

void Save(wxWindow* editor, int guardar)
{
    bool asked = false;
    wxTEST_DIALOG(SendCommand(editor, guardar), YesIfAsked(&asked).Optional(), NoticeRead().Optional());
}

// A list's entry chosen away from the one shown and back, as a user's two clicks: the record is then marked
// changed with every value as it was.
void ChooseAwayAndBack(wxOwnerDrawnComboBox* list)
{
    const int shown = list->FindString(list->GetValue(), true);
    ASSERT_GE(shown, 0) << Utf8(list->GetValue());
    ASSERT_GT(list->GetCount(), 1u);
    Choose(list, shown == 0 ? 1 : 0);
    Choose(list, shown);
}

// A text typed over and typed back.
void TypeAwayAndBack(wxTextCtrl* field)
{
    const wxString shown = field->GetValue();
    field->SetValue(shown + "X");
    field->SetValue(shown);
}

// Each line a record's window lists opened in its editor, typed over and back, and saved into the record.
template <class Line>
void EditEachLine(wxWindow* editor, wxGrid* lines, int editar, std::function<void(Line*)> touch)
{
    for (int row = 0; row < lines->GetNumberRows(); ++row) {
        ClickCell(lines, row);
        wxTEST_DIALOG(SendCommand(editor, editar), DriveDialog<Line>([&](Line* line) {
                          touch(line);
                          Save(line, kGuardarLinea);
                          return line->GetReturnCode();
                      }));
    }
}

class SaveUnchangedTest : public ClientFileEditorTest
{
protected:
    void SetUp() override
    {
        ClientFileEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeInvestment();
    }

    // Every table of the database, a row by its primary key (the whole row without one), and the sequences.
    std::vector<PastDateReport> Tables()
    {
        // The last one to save a client file, stamped by every save of it; the last one to write a contract or a
        // loan and when, stamped by every write of it.
        const std::map<std::string, Strings> stamps = {{"cliente", {"usuario"}},
                                                       {"contrato", {"usuariomodifico", "fechamodifico"}},
                                                       {"prestamo", {"fechamodifico"}}};
        // Logs of every save and every access, which only grow.
        const std::set<std::string> logs = {"logcliente", "logacceso", "logprestamo"};
        std::vector<PastDateReport> out;
        for (const Strings& t : AdminRows(
                 "SELECT c.oid::regclass::text, c.relname, coalesce((SELECT string_agg('t.' || quote_ident(a.attname), "
                 "', ' ORDER BY k.n) FROM pg_index i, unnest(i.indkey) WITH ORDINALITY k(attnum, n) JOIN pg_attribute "
                 "a ON a.attnum = k.attnum WHERE i.indrelid = c.oid AND i.indisprimary AND a.attrelid = c.oid), '') "
                 "FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace WHERE c.relkind IN ('r', 'p') AND "
                 "s.nspname NOT IN ('pg_catalog', 'information_schema', 'zt_stub') AND s.nspname NOT LIKE 'pg\\_%' "
                 "ORDER BY 1")) {
            const auto stamp = stamps.find(t[1]);
            std::string row = "to_jsonb(t)";
            if (stamp != stamps.end())
                for (const std::string& column : stamp->second) row += " - '" + column + "'";
            m_names.push_back(t[0]);
            out.push_back({m_names.back().c_str(),
                           "SELECT concat_ws('|', " + (t[2].empty() ? row : t[2]) + "), j.key, j.value FROM " + t[0] +
                               " t, jsonb_each_text(" + row + ") j",
                           {0, 1},
                           {},
                           logs.count(t[1]) > 0});
        }
        // A log's numbers are drawn with its entries.
        out.push_back({"sequences",
                       "SELECT schemaname || '.' || sequencename, last_value FROM pg_sequences WHERE sequencename NOT "
                       "IN ('logcliente_logclienteid_seq', 'logacceso_logaccesoid_seq', 'logprestamo_logprestamoid_seq')",
                       {0},
                       {}});
        return out;
    }

    std::deque<std::string> m_names; // the tables' names the reports point at
    long m_inversion = 0;

    // An investment awaiting its funding as another program may open it: a rate of four decimals, an amount with
    // cents, month-end dates, and a beneficiary whose address is stored in small letters, with an apostrophe.
    void MakeInvestment()
    {
        m_inversion = std::stol(AdminScalar(
            "SELECT icontrato(1, 'ADM', 'PF', 0, 5, 'ADM', 0, 0, '2026-01-31', '2026-07-30', 30000.45, 6.125, 3, '', "
            "0, 0, 0, 4)"));
        const std::string beneficiario = "SELECT ibeneficiario(" + std::to_string(m_inversion) +
                                         u8", 'María', 'O''Brien', '', 100, 'Hija', 1, 'Calle de la Paz', '12', '', "
                                         u8"'Av. Juárez y 5 de Mayo', 'casa de doña Tere', 72000, '2221234567', 4, 1, 21)";
        AdminScalar(Latin1(beneficiario.c_str()));
        // A car pledged to a loan application, its brand and numbers stored in small letters.
        AdminScalar("SELECT igarantia((SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND prestamopadreid IS "
                    "NULL AND estatusprestamoid = 1), 7, 0, 0, '', '', '', '', 0, 0, 'Nissan', 1, 2019, 145000.50, "
                    "'3n1cn7ad9kl812345', 'hr16123456x', 'pol-558812-01', '2026-02-28', '2026-02-28')");
        // The loan application and the loan in force the cases open, at rates of four decimals.
        AdminExec("UPDATE prestamo SET tasanormal = 36.1234, tasamoratorio = 72.0005 WHERE prestamoid IN "
                  "(SELECT min(prestamoid) FROM prestamo WHERE grupoid = 1 AND prestamopadreid IS NULL "
                  "AND estatusprestamoid IN (1, 3) GROUP BY estatusprestamoid)");
    }

    template <class Editor> std::unique_ptr<Editor> OpenListed(int32_t clienteId)
    {
        const int row = RowOf(clienteId);
        std::unique_ptr<Editor> d;
        wxTEST_DIALOG(d.reset(new Editor(&owner, row)), NoticeRead().Optional(), NoticeRead().Optional());
        return d;
    }

    // An editor on a stored record: opened, touched (changed and changed back) or not, and saved.
    struct Case
    {
        const char* what;
        std::function<void(SaveUnchangedTest&, bool touch)> openAndSave;
    };

    std::vector<Case> Cases()
    {
        auto persona = [](int32_t id) {
            return [id](SaveUnchangedTest& t, bool touch) {
                auto d = t.OpenListed<dlgCliente>(id);
                if (touch) {
                    ChooseAwayAndBack(d->TipoCliente());
                    ChooseAwayAndBack(d->Sexo());
                }
                Save(d.get(), kGuardarCliente);
            };
        };
        auto moral = [](int32_t id) {
            return [id](SaveUnchangedTest& t, bool touch) {
                auto d = t.OpenListed<dlgClienteMoral>(id);
                if (touch) ChooseAwayAndBack(d->TipoCliente());
                Save(d.get(), kGuardarMoral);
            };
        };
        auto empresa = [](int32_t id) {
            return [id](SaveUnchangedTest&, bool touch) {
                WindowPtr<dlgEmpresa> d(new dlgEmpresa(nullptr, CatalogPositionOf(CatalogoEmpresas, id)));
                if (touch) TypeAwayAndBack(d->Nombre());
                Save(d.get(), kGuardarEmpresa);
            };
        };
        auto grupo = [](int32_t id) {
            return [id](SaveUnchangedTest&, bool touch) {
                WindowPtr<dlgGrupo> d(new dlgGrupo(nullptr, id));
                if (touch) TypeAwayAndBack(d->Nombre());
                Save(d.get(), kGuardarGrupo);
            };
        };
        // An individual loan in a status, the first of them.
        auto prestamo = [this](int estatus) {
            const long id = std::stol(AdminScalar("SELECT coalesce(min(prestamoid), 0) FROM prestamo WHERE grupoid = 1 "
                                                  "AND prestamopadreid IS NULL AND estatusprestamoid = " +
                                                  std::to_string(estatus)));
            return [id](SaveUnchangedTest&, bool touch) {
                ASSERT_GT(id, 0);
                WindowPtr<dlgPrestamo> d;
                wxTEST_DIALOG(d.reset(new dlgPrestamo(nullptr, id, 1)), NoticeRead().Optional(),
                              NoticeRead().Optional());
                if (touch) {
                    TypeAwayAndBack(d->Observaciones());
                    EditEachLine<dlgAval>(d.get(), d->AvalesGrid(), kEditarAval, [](dlgAval* a) {
                        for (wxTextCtrl* field : {a->Calle(), a->Nombre(), a->Referencia()}) TypeAwayAndBack(field);
                    });
                    EditEachLine<dlgGarantia>(d.get(), d->GarantiasGrid(), kEditarGarantia, [](dlgGarantia* g) {
                        for (wxTextCtrl* field : {g->MarcaAuto(), g->NoSerie(), g->NoMotor(), g->NoPolizaSeguro(),
                                                  g->Ubicacion()})
                            TypeAwayAndBack(field);
                    });
                }
                Save(d.get(), kGuardarPrestamo);
            };
        };
        // A contract as the client's account list opens it; touched, its maturity action is chosen away and back
        // and each beneficiary is opened, a text typed over and back, and saved.
        auto contrato = [this](long id) {
            const long cliente =
                std::stol(AdminScalar("SELECT clienteid FROM contrato WHERE contratoid = " + std::to_string(id)));
            return [id, cliente](SaveUnchangedTest&, bool touch) {
                ASSERT_GT(id, 0);
                cContrato c;
                c.Clear();
                c.ContratoID = static_cast<int32_t>(id);
                c.Load();
                WindowPtr<dlgContrato> d(new dlgContrato(nullptr, cliente, id, c));
                if (touch) {
                    if (d->Accion()->IsEnabled()) ChooseAwayAndBack(d->Accion());
                    EditEachLine<dlgBeneficiario>(
                        d.get(), d->Beneficiarios(), kEditarBeneficiario, [](dlgBeneficiario* b) {
                            for (wxTextCtrl* field : {b->Calle(), b->EntreCalles(), b->ReferenciaDomicilio(), b->Nombre()})
                                TypeAwayAndBack(field);
                        });
                }
                Save(d.get(), kGuardarContrato);
            };
        };
        const auto contratoDe = [this](int clienteId, const char* producto) {
            return std::stol(AdminScalar("SELECT coalesce(min(contratoid), 0) FROM contrato WHERE clienteid = " +
                                         std::to_string(clienteId) + " AND productopid = '" + producto + "'"));
        };
        return {
            {"an investment awaiting its funding with three beneficiaries", contrato(contratoDe(3, "PF"))},
            {"a savings account in force", contrato(contratoDe(5, "AA"))},
            {"an investment at a rate of four decimals with a beneficiary in small letters", contrato(m_inversion)},
            {"a loan application at rates of four decimals", prestamo(1)},
            {"an authorised loan", prestamo(2)},
            {"a loan in force at rates of four decimals", prestamo(3)},
            {"a member with accents, a lower-case mail and remarks", persona(2)},
            {"a married member with a spouse and an inner number", persona(3)},
            {"a member with an apostrophe in his surname", persona(5)},
            {"an application without a key", persona(6)},
            {"a withdrawn member", persona(7)},
            {"a member of Mexico City born on Christmas Eve", persona(9)},
            {"a company with empty lists", moral(8)},
            {"an employer with an empty inner number", empresa(2)},
            {"a hospital with accents", empresa(4)},
            {"an employer in Mexico City without a reference", empresa(5)},
            {"a group with its members", grupo(2)},
            {"another group", grupo(3)},
        };
    }
};

} // namespace

TEST_F(SaveUnchangedTest, AStoredRecordSavedAsItWasLeavesEveryTableAsItWas)
{
    const std::vector<PastDateReport> tables = Tables();
    for (bool touch : {false, true}) {
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::string(c.what) + (touch ? ", changed and changed back" : ", unchanged"));
            const Taken before = TakeReports(tables);
            c.openAndSave(*this, touch);
            EXPECT_EQ(TransactionDepth, 0);
            ExpectReportsAsBefore(tables, before);
        }
    }
    ExpectLedgerConsistent(m_dbName);
    ExpectContractBalancesConsistent(m_dbName);
    ExpectLoanPaymentsConsistent(m_dbName);
    ExpectLoanRowsConsistent(m_dbName);
    ExpectMembershipsConsistent(m_dbName);
}
