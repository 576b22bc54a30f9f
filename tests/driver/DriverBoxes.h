// Message boxes under the dialog driver: each is printed as "[caption] text" and answered at once.
#pragma once
#include <ostream>
#include <wx/modalhook.h>

class DriverBoxes : public wxModalDialogHook
{
public:
    // yes: Yes/OK answers; otherwise No/Cancel where the box offers one.
    DriverBoxes(std::ostream& out, bool yes) : m_out(out), m_yes(yes) { Register(); }
    ~DriverBoxes() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    std::ostream& m_out;
    bool m_yes;
};
