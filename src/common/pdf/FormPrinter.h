// The route of every printed form: the database chooses between FDF data merged by pdftk into one of our
// blank forms and markup drawn by the program; the result goes to a fixed file of the working directory and
// is opened.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <wx/string.h>
#include "common/Session.h"

enum class FormRoute { Fdf, Markup, Failed };

class FormPrinter
{
public:
    // form: the form's name F. Its blank form is forms/F.pdf in the resource folder; its data file F.fdf in
    // the working directory. Commands are echoed as echo says.
    explicit FormPrinter(const wxString& form, Echo echo = Echo::Query);

    // A data file of another name (cambioscapitalf.fdf).
    void SetDataFile(const wxString& name) { m_dataFile = name; }
    // Forms that fill whatever comes back (r03c0331): no check of the text or of the blank form.
    void SetCheckReady(bool check) { m_checkReady = check; }

    // Runs f<form>tipoformato: a value other than 0 is the FDF route, 0 the markup route. A failed command
    // is shown and gives Failed; so does an answer without a row ("Error al generar formato, Verifique !!!").
    FormRoute ChooseRoute(const std::string& routeCommand);

    // One fill: removes the data file, runs the fill command and writes row 0, column 0 to the data file
    // as one line ended by CR LF (nothing without a row). Returns the number of rows when the form is ready
    // (a row with a text, and the blank form present), else 0. A failed command raises, and so does a data
    // file that cannot be removed, created or written (the error names it).
    int WriteFormData(const std::string& fillCommand);

    // A single form: fill, "pdftk F.pdf fill_form F.fdf output O dont_ask", open O.
    bool PrintForm(const std::string& fillCommand, const wxString& output);
    // A form completed by an overlay page: filled into `filled`, then "pdftk filled stamp overlay output O".
    bool PrintFormWithOverlay(const std::string& fillCommand, const wxString& filled, const wxString& overlay,
                              const wxString& output);

    // Forms printed for several members: each filled into memberPrefix + "%02i.pdf" (memberPrefix such as
    // "si00012-" or "recibo-"), then joined in member order into output and opened. Copies left by earlier
    // prints under the same prefix are removed first. When a member failed (or there was none) the error is
    // shown and no output stays.
    void BeginMembers(const wxString& memberPrefix);
    bool FillMember(const std::string& fillCommand, int index);
    // Members whose files the caller names (and clears beforehand, see RemoveMatchingFiles), joined in the
    // order they were filled, whatever their names; label names a member in the error when it fails.
    void BeginMembers();
    bool FillMember(const std::string& fillCommand, const wxString& memberFile, const wxString& label);
    // The blank form (and the data file F.fdf) of the members filled next: one run may join several forms.
    void SetForm(const wxString& form);
    // A finish then joins and opens the members that were filled even when others failed; its error names
    // the labels of the failed members, each once, after failedCaption.
    void SetJoinWhatWorked(const wxString& failedCaption);
    // Runs once the join has run (or was skipped for want of members), before anything is opened or shown.
    void SetAfterJoin(std::function<void()> afterJoin) { m_afterJoin = std::move(afterJoin); }
    // Joins this run's members into output. joinPattern is the wildcard the join's echo shows (the member
    // prefix and "*.pdf" when empty). A failed join opens nothing.
    bool FinishMembers(const wxString& output, const wxString& joinPattern = wxString());

    wxString BlankForm() const;
    const wxString& DataFile() const { return m_dataFile; }

private:
    bool Fill(const wxString& output);
    void Remember(const std::string& message);

    wxString m_form, m_dataFile;
    Echo m_echo;
    bool m_checkReady = true;
    void ResetMembers();
    wxString FailureText() const;

    wxString m_memberPrefix;
    std::vector<std::pair<int, wxString>> m_members; // index and file of every member filled
    int m_memberCount = 0;
    bool m_memberFailed = false;
    std::string m_memberMessage;
    bool m_joinWhatWorked = false;
    wxString m_failedCaption;
    std::vector<wxString> m_failedLabels; // each once, in the order they failed
    std::function<void()> m_afterJoin;
};

// Removes every file (not folder) of the working directory whose name matches one of the patterns, echoing
// each removed path; a file that cannot be removed is echoed as such and the others are still removed.
// False when some file stayed.
bool RemoveMatchingFiles(const std::vector<wxString>& patterns);

// Runs pdftk with an argument list, echoing the command line as the program's commands read. True when it
// ended well and left its output.
bool RunPdftk(const std::vector<wxString>& args, const wxString& echo, const wxString& output);

// Where and how large the photo goes on the overlay page, in points (1/72 inch) from the top-left corner:
// the photo fits in width x height keeping its proportions, on a page of pageWidth x pageHeight.
struct PhotoPlacement
{
    int width, height, pageWidth, pageHeight, x, y;
};
// Draws the overlay page of a form with the client's photo (PNG or JPEG). False when the photo cannot be read
// or the page cannot be written.
bool DrawPhotoPage(const wxString& photo, const wxString& output, const PhotoPlacement& placement);
