// The invariants checked on a test database after work that posts: the ledger's consistency rules
// (zverificacontabilidad), savings contract balances equal to the sum of their movements, and cash counts
// equal to their transactions.
#pragma once
#include <string>
#include <vector>

// One text per broken rule ("PROBLEM: detail"); empty when every entry balances, every trial balance has
// equal debits and credits, the accrued loan interest receivable is what the loans accrued and still owe of
// it, and the other ledger rules hold.
std::vector<std::string> LedgerProblems(const std::string& dbName);

// Adds a test failure that lists every broken rule. Call it after each test that posts (for instance from
// the fixture's TearDown, before DbTest::TearDown drops the database).
void ExpectLedgerConsistent(const std::string& dbName);

// One text per savings contract whose balance is not the sum of its movements ("contrato N: saldo X,
// movimientos Y"); empty when every balance agrees.
std::vector<std::string> ContractBalanceProblems(const std::string& dbName);

// Adds a test failure that lists every contract whose balance disagrees with its movements.
void ExpectContractBalancesConsistent(const std::string& dbName);

// One text per contract movement without the reference its type's origin asks for (a cash transaction's
// number, its process, or its bank movement), and per investment whose state and money disagree: a funded one
// (status 1) whose balance is not its amount, a processed one (status 2) with a balance left or without exactly
// one settlement.
std::vector<std::string> InvestmentProblems(const std::string& dbName);

// Adds a test failure that lists every such movement and investment.
void ExpectInvestmentsConsistent(const std::string& dbName);

// One text per cash transaction whose count lines (tabulacion) do not net to what the transaction took in:
// its deposits, investment funding and till loan payments minus its withdrawals ("transaccion S/N: conteo X,
// neto Y"). Disbursements, the cash-deposit tax and the offsetting withdrawal from client 1's "RE" clearing
// contract (a registration sent to a bank account) are no cash of the count. Transactions without count
// lines are not checked; count lines of no transaction are reported.
std::vector<std::string> CountLineProblems(const std::string& dbName);

// Adds a test failure that lists every transaction whose count lines disagree with it.
void ExpectCountLinesConsistent(const std::string& dbName);
