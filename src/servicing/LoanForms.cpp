// The printed forms of the loan lists on FormPrinter and the markup routes of src/common/pdf.
#include "servicing/LoanForms.h"
#include <wx/filefn.h>
#include "common/Command.h"
#include "common/Guarded.h"
#include "common/Result.h"
#include "common/Session.h"
#include "common/ZelvoError.h"
#include "common/pdf/pdfxml.h"
#include "model/cPrestamo.h"

// Runs before the printing routes: Members reads SelectedPrestamoID without testing the selection,
// and that ID is 0 when no row is picked.
bool LoanForms::Start(std::initializer_list<const char*> outputs) const
{
    if (!m_list.HasSelection()) {
        ShowErrorBox(wxString("Seleccione el registro"));
        return false;
    }
    for (const char* output : outputs)
        if (wxFileExists(output)) wxRemoveFile(output);
    return true;
}

FormRoute LoanForms::Route(const char* form)
{
    return FormPrinter(form, Echo::Bare).ChooseRoute(std::string("SELECT * FROM f") + form + "tipoformato();");
}

void LoanForms::Plain(const std::string& command, const char* output) { PrintPlainMarkup(command, output, Echo::Bare); }

void LoanForms::Titled(const std::string& command, const char* output)
{
    PrintTitledMarkup(command, output, Echo::Bare);
}

void LoanForms::TitledPerMember(const std::string& memberList, const char* format, const char* output)
{
    try {
        // Ids copies the list out of the session result and clears that result, so the pairs stay
        // valid whatever the page commands run later. Only the first of each pair, the loan, is
        // used here.
        const std::vector<std::pair<long, long>> members = Ids(memberList);
        if (members.empty()) {
            ShowFormError();
            return;
        }
        pdfxml doc;
        // The first page that fails ends the loop, and its false goes on to SaveAndOpenDocument
        // with the pages drawn so far.
        bool drawn = true;
        // Member i is the loan of row i: the title and footer stay those the last member set.
        for (size_t i = 0; i < members.size() && drawn; ++i)
            drawn = DrawMarkupPage(doc, LoadTitledMarkup(doc, FormatCommand(format, members[i].first), Echo::Bare));
        SaveAndOpenDocument(doc, output, drawn);
    } catch (const ZelvoError& e) {
        ShowErrorBox(e.Text());
    }
}

void LoanForms::Single(const char* form, const std::string& fill, const char* output)
{
    FormPrinter(form, Echo::Bare).PrintForm(fill, output);
}

void LoanForms::Members(const char* form, const char* prefix, const MemberFills& fills, const char* output) const
{
    cPrestamo loan;
    loan.PrestamoID = m_list.SelectedPrestamoID;
    std::vector<std::string> commands;
    bool found = true;
    // Loading the loan and building the fill commands share one guard, so a failure in either
    // leaves before a printer exists. A loan that is not found raises nothing; it is reported
    // through found.
    const bool listed = RunGuarded([&] {
        loan.Load();
        found = !loan.NotFound;
        if (found) commands = fills(loan);
    });
    if (!listed) return;
    if (!found) {
        // Deleted since the list was filled: there is nothing to print.
        ShowFormError();
        return;
    }
    FormPrinter printer(form, Echo::Bare);
    // The number is padded to five digits: application 42 gives the prefix followed by "00042-".
    printer.BeginMembers(wxString::Format("%s%05li-", prefix, static_cast<long>(loan.NoSolicitud)));
    // Each member's index is its place in commands, counted from 0, so the order fills returns is
    // the order of the copies.
    for (size_t i = 0; i < commands.size(); ++i) printer.FillMember(commands[i], static_cast<int>(i));
    printer.FinishMembers(output);
}

std::vector<std::string> LoanForms::Fills(const char* format, const std::vector<long>& loans, int32_t branch,
                                          bool copy)
{
    std::vector<std::string> fills;
    // The format must match the flag: three placeholders with copy, two without.
    for (long loan : loans)
        fills.push_back(copy ? FormatCommand(format, loan, branch, 1) : FormatCommand(format, loan, branch));
    return fills;
}

std::vector<std::pair<long, long>> LoanForms::Ids(const std::string& command)
{
    RunCommand(command, Echo::Bare);
    std::vector<std::pair<long, long>> rows;
    // A select of one column gives 0 as the second number: rows 7 and 9 become (7, 0) and (9, 0).
    for (int r = 0; r < ResultRows(); ++r)
        rows.emplace_back(static_cast<long>(ResultInt64(r, 0)),
                          ResultColumns() > 1 ? static_cast<long>(ResultInt64(r, 1)) : 0L);
    // Released only after each row has been copied, since ResultInt64 reads from the session's
    // result.
    SetSessionResult(nullptr);
    return rows;
}
