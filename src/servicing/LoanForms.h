// LoanForms: the printed forms of the loan lists' selected loan, on the printed-form layer. Each form command of
// dlgPrestamoGrid and dlgPrestamoGridM starts with the selection test and removes its earlier outputs, then
// takes the route the database chooses: markup drawn on a plain page or a titled document, or FDF data filled
// by pdftk into one blank form, or into one copy per member joined in member order. Every command is echoed
// bare; a failure is shown and opens nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>
#include "common/pdf/FormPrinter.h"
#include "servicing/LoanListGrid.h"

class cPrestamo;

class LoanForms
{
public:
    explicit LoanForms(const LoanListGrid& list) : m_list(list) {}

    // The start of a command: without a selected row "Seleccione el registro" and false, touching nothing;
    // otherwise the outputs named are removed, so that a run that fails leaves none of an earlier run.
    bool Start(std::initializer_list<const char*> outputs) const;
    // "SELECT * FROM f<form>tipoformato();": the route of the form. Failed has been shown.
    static FormRoute Route(const char* form);

    // The markup routes, into a fixed file opened when drawn.
    static void Plain(const std::string& command, const char* output);
    static void Titled(const std::string& command, const char* output);
    // One titled document of a page per member loan: the member list's column 0 in its order, each loan
    // formatted into the markup command. No member is an error.
    static void TitledPerMember(const std::string& memberList, const char* format, const char* output);
    // The single FDF route: one fill, one blank form, one output.
    static void Single(const char* form, const std::string& fill, const char* output);
    // The member FDF route. The selected loan is loaded: its application number N names the member copies
    // prefix + "%05li-%02i.pdf", whose earlier copies go first. fills gives the fill command of each member
    // in member order (a failed member list raises); the copies are joined into output.
    using MemberFills = std::function<std::vector<std::string>(const cPrestamo& loan)>;
    void Members(const char* form, const char* prefix, const MemberFills& fills, const char* output) const;

    // The fill commands of member loans, in their order: the format takes a loan, the branch and, for a
    // copy, the copy's number 1.
    static std::vector<std::string> Fills(const char* format, const std::vector<long>& loans, int32_t branch,
                                          bool copy);
    // Columns 0 and 1 of every row of a select (echoed bare), read as whole numbers. A failed select raises.
    static std::vector<std::pair<long, long>> Ids(const std::string& command);

private:
    const LoanListGrid& m_list;
};
