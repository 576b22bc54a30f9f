// The filter controls of the report windows: the branch choice with "<CONSOLIDADO>", read-only lists with
// the report drop-button pictures, date pickers, number fields, and the report toolbars.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include <wx/arrstr.h>
#include <wx/datectrl.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include "common/cFecha.h"
#include "model/Catalogs.h"

extern const char* const kConsolidado; // "<CONSOLIDADO>"
extern const char* const kTodos;       // "<TODOS>"

struct ReportBranch
{
    int32_t SucursalID;
    std::string Nombre; // Latin-1, as stored (in capitals)
};

// The branches a branch choice lists, in ascending id. This is the one place that knows where they come
// from.
std::vector<ReportBranch> ReportBranches();

// The active branches as the by-branch statements take their columns when they are built: the rows of
// "select * from ssucursal(NULL) where estatus=1;" (echoed bare) in the order returned, id from column 0 and
// name from column 5. A failed query shows the server's message and gives none.
std::vector<ReportBranch> ActiveReportBranches();

// "<CONSOLIDADO>" and then every branch name.
void FillBranchChoice(wxItemContainer* choice);
// The id of the first branch (ascending id) whose name equals the text byte for byte in Latin-1; 0 for
// "<CONSOLIDADO>" and for any other text.
int32_t SucursalIDFromName(const wxString& text);
// The name of the branch whose id a list cell holds (a list's "Sucursal" column); empty when the catalogue lacks it.
wxString BranchNameOfId(const char* raw);

// The users as the collector and promoter lists show them: the serie, one blank and the name, in serie order,
// after "<TODOS>" when todos is set; a sucursalId above 0 keeps the users of that branch only.
wxArrayString UserChoiceEntries(bool todos, int32_t sucursalId = 0);
// What such a list sends: its text up to the first blank (the serie, "<TODOS>", or "" when nothing shows).
wxString UserChoiceSerie(const wxOwnerDrawnComboBox* choice);
// The employer list of a report: "<TODOS>" and then every company name, in ascending id.
wxArrayString ReportCompanyEntries();
// The id of the first company (ascending id) whose name equals the text byte for byte in Latin-1; 0 for
// "<TODOS>", "" and any other text.
int32_t EmpresaIDFromName(const wxString& text);
// The product list of a report: "<TODOS>" and then every savings product of a classification (0: every
// one), in code order, as the code, one blank and the description.
wxArrayString ReportSavingsProductEntries(int32_t clasificacion);
// The loan product list of a report: "<TODOS>" and then every loan product in key order, as the key, one
// blank and the description.
wxArrayString ReportLoanProductEntries();
// The bank account lists of the treasury windows: the account number of every checkbook, in id order.
wxArrayString ReportChequeraEntries();
// The list of a two-column catalogue in a report: "<TODOS>" and then every description in ascending id, so
// that the k-th entry after "<TODOS>" is the catalogue's k-th row.
wxArrayString ReportCatalogEntries(const std::map<int32_t, cCatalogo>& catalog);

// The one read-only drop-down list of the program's windows: owner-drawn, its button carrying three 14 x 15
// pictures (normal, pressed, hover) on the usual button background.
wxOwnerDrawnComboBox* MakeReportChoice(wxWindow* parent, int id, int width, const wxArrayString& entries);
// Shows a text in such a list without running its handlers: the first entry equal to it is selected; a text
// that no entry has (or "") is shown with nothing selected.
void ShowChoiceText(wxOwnerDrawnComboBox* choice, const wxString& text);
// The branch choice: "<CONSOLIDADO>" and the branches, showing the login branch's name in capitals.
wxOwnerDrawnComboBox* MakeBranchChoice(wxWindow* parent, int id = 10008, int width = 200);
void SetReportChoiceButtons(wxOwnerDrawnComboBox* choice);

// A drop-down calendar with four-digit years, today at 00:00, from 1900-01-01 on, 14 character units wide.
wxDatePickerCtrl* MakeReportDatePicker(wxWindow* parent, int id);
// The picker's day as a date (through cFecha::Set); or the date ShowReportDate was last given and the picker's
// range could not show, while the picker still shows the day it showed then.
cFecha ReportDate(const wxDatePickerCtrl* picker);
// A date into its picker at midnight, without a change event. A date the picker cannot show (none, before
// 1900, or outside the picker's range) leaves the picker as it is: the toolkit refuses such a date. One outside
// the range is still what ReportDate reads back until the picker's day changes, so a save keeps it.
void ShowReportDate(wxDatePickerCtrl* picker, const cFecha& date);

// A text read as a whole number the way atoi does: leading blanks, a sign, the digits up to the first other
// character; 0 when there are none.
int32_t ReportNumber(const wxString& text);
// An editor's count read as ReportNumber reads it, raising (in Spanish) where the number is beyond what a
// count holds: clamped, it would be stored as another number than the one typed.
int32_t FieldNumber(const wxString& text);
// A figure into its field whole, without a change event: a field's limit counts the characters typed, and the
// thousands commas and cents of a figure typed up to it make a longer text, which the toolkit would refuse and
// leave the field blank (a save of the unchanged window then storing 0).
void ShowFigure(wxTextCtrl* field, const wxString& text);

// Gives a control a fixed width that shows so many character units (gAnchoCaracter) of text, its frame
// added.
void SetWidthInUnits(wxWindow* control, int units);
// A single-line text field of a filter box: so many characters at most (none when 0), so many units wide.
wxTextCtrl* MakeReportTextField(wxWindow* parent, int id, int maxLength, int widthUnits,
                                const wxString& initial = wxString(), long style = 0);
// The initial texts of the ejercicio and periodo fields: the clock's year and month (1 to 12), "%i".
wxString CurrentYearText();
wxString CurrentMonthText();
// The title of a month's report: "<what> EJERCICIO <year> PERIODO <month> - <branch>", the year and month read
// as atoi reads them.
wxString YearPeriodTitle(const wxString& what, const wxTextCtrl* year, const wxTextCtrl* period,
                         const wxOwnerDrawnComboBox* branch);
// The title of a period's report: "<what>dd/mm/yyyy AL dd/mm/yyyy - <branch>", the dates as the pickers show
// them now.
wxString PeriodReportTitle(const wxString& what, const wxDatePickerCtrl* from, const wxDatePickerCtrl* to,
                           const wxOwnerDrawnComboBox* branch);
// Bounds a text field to so many characters, multi-line fields too (the toolkit bounds only single-line
// ones there: typing or pasting beyond the bound is cut back as soon as the toolkit has finished inserting,
// that is when pending events are next processed).
void LimitTextLength(wxTextCtrl* field, unsigned long maxLength);

// A horizontal toolbar with the text beside 27 x 27 pictures (under them with textBelow); tools take a
// picture by its name.
wxToolBar* MakeReportToolBar(wxWindow* parent, bool textBelow = false);
void AddReportTool(wxToolBar* toolbar, int id, const wxString& label, const wxString& help, const char* picture);
// The toolbar of an editor: its one tool " F10-Guardar" (short help " Guardar" unless given), realized.
wxToolBar* MakeSaveToolBar(wxWindow* parent, int id, const wxString& help = " Guardar");
