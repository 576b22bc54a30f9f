// The loan payment invariant, checked on a test database after work that posts loan payments: the payments
// add up to what the schedules show paid, each payment to its lines, and balances follow the schedules.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One text per broken rule ("rule: loan or payment"); empty when every loan (or the one given) agrees:
//  - the payments of a loan (cancelled ones aside) add up to the paid columns and waivers of its schedule;
//  - each payment's lines per instalment add up to the payment (the tax on other charges has no lines);
//  - each payment's amount is the sum of its parts;
//  - the outstanding capital is the schedule's unpaid capital, and the schedule's capital the loan's amount;
//  - a settled loan owes nothing: every instalment paid, no capital left.
std::vector<std::string> LoanPaymentProblems(const std::string& dbName, int32_t prestamoID = 0);

// Adds a test failure listing every broken rule. Call it after each test that posts loan payments.
void ExpectLoanPaymentsConsistent(const std::string& dbName, int32_t prestamoID = 0);

// The loan rows invariant, checked after every test that saves loans: one text per broken rule ("rule:
// row"), empty when none is broken:
//  - no loan of client 0 (or of no client);
//  - no loan number twice in a branch;
//  - no guarantor and no guarantee without its loan;
//  - no group member's loan whose client is not a member of its group (group 1, the individual loans', aside);
//  - the member loans of one group application (tranche loans aside) agree on group, product and, while
//    they are applications (statuses 1, 2, 5 and 7; each member's loan is disbursed on its own), on status.
std::vector<std::string> LoanRowProblems(const std::string& dbName);
void ExpectLoanRowsConsistent(const std::string& dbName);

// The loan portfolio at a date (cartera_al), checked against the payments on their own: one text per broken
// rule ("rule: loan"), empty when none is:
//  - the outstanding principal is the amount disbursed less the capital of the payments dated up to the date
//    (cancelled ones aside);
//  - the principal not yet due and the principal due add up to it, neither below zero;
//  - a loan settled by the date owes nothing, and one that owes is not settled;
//  - the days overdue are the date less the oldest unpaid due date, and over the product's transfer days
//    (90 when it has none) exactly when the loan is overdue.
std::vector<std::string> PortfolioProblems(const std::string& dbName, const std::string& isoDate);
void ExpectPortfolioConsistent(const std::string& dbName, const std::string& isoDate);

// The loan disbursement invariant, checked after work that disburses loans or takes a disbursement back: one
// text per broken rule, empty when none is:
//  - a disbursed loan (one with a schedule; renewals and restructures aside) that something paid out, at the
//    cash desk into savings or by a bank payout, has its capital in the schedule and in what was paid out;
//  - a loan without a schedule has nothing paid out (a cancelled disbursement nets to nothing);
//  - no loan is paid out by two bank movements not cancelled.
std::vector<std::string> LoanDisbursementProblems(const std::string& dbName);
void ExpectLoanDisbursementsConsistent(const std::string& dbName);
