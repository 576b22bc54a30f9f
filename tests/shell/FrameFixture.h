// A logged-in main frame on a fresh test database, with stand-in permission and alert functions in a
// schema of their own ahead of the search path, so each test decides what the user holds and what is due.
#pragma once
#include <set>
#include <string>
#include <typeinfo>
#include <wx/fileconf.h>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/testing.h>
#include "common/Globals.h"
#include "common/Seams.h"
#include "common/Session.h"
#include "shell/ShellServices.h"
#include "support/Capture.h"
#include "support/DbFixture.h"
#include "support/DemoLogin.h"
#include "shell/TopFrame.h"

class FrameTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the five login keys of the test database into the configuration store.
    void WriteLoginKeys();
    // Builds the frame logging in with the test role's password (its timer stopped: tests tick it).
    TopFrame* MakeFrame();
    // The user "ADM" holds exactly these modules.
    void Grant(const std::set<int>& modules);
    // Collection alerts due for "ADM" on the given day (dd/mm/yyyy).
    void SetPendingAlerts(int count, const std::string& day);
    // Sends a menu command to the frame as the menu bar would.
    void Choose(int id);

    TopFrame* m_frame = nullptr;
    wxString m_configFile;
    bool m_loginFails = false;
};

// The dialog class of a shown window, by its C++ name.
std::string DialogClassName(const wxDialog* dialog);

// Expects a modal dialog of the named class and closes it with OK; an optional action runs first.
class ExpectDialogClass : public wxExpectModalBase<wxDialog, ExpectDialogClass>
{
public:
    explicit ExpectDialogClass(std::string className, std::function<void(wxDialog*)> action = nullptr)
        : m_className(std::move(className)), m_action(std::move(action)) {}

protected:
    int OnInvoked(wxDialog* dialog) const override;
    wxString GetDefaultDescription() const override { return wxString::FromUTF8(m_className.c_str()); }

private:
    std::string m_className;
    std::function<void(wxDialog*)> m_action;
};

// ---- implementation (header-only: only *_test.cpp files are compiled into the test program)

inline std::string FixtureEnv(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline void FrameTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    m_configFile = wxGetCwd() + wxString::Format("/frame-config-%d.ini", static_cast<int>(getpid()));
    if (wxFileExists(m_configFile)) wxRemoveFile(m_configFile);
    delete wxConfigBase::Set(new wxFileConfig("zelvo", wxEmptyString, m_configFile, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE));
    WriteLoginKeys();
    gSerie = "ADM";
    gRazonSocial = "CAJA POPULAR";
    gVersion = "1.0.15";
    gNivelOperacion = 0;
    gAlertaAbierta = 0;
    AdminExec(R"SQL(
        CREATE SCHEMA zt_stub;
        GRANT USAGE ON SCHEMA zt_stub TO PUBLIC;
        CREATE TABLE zt_stub.permiso (serie text, moduloid integer);
        CREATE TABLE zt_stub.alerta (serie text, dia text);
        CREATE FUNCTION zt_stub.fpermisomodulo(text, integer) RETURNS integer
            LANGUAGE sql SECURITY DEFINER SET search_path = zt_stub, pg_temp
            AS $$ SELECT count(*)::integer FROM zt_stub.permiso WHERE serie = $1 AND moduloid = $2 $$;
        CREATE FUNCTION zt_stub.ralerta(text, text) RETURNS TABLE (grupo text)
            LANGUAGE plpgsql SECURITY DEFINER SET search_path = zt_stub, pg_temp
            AS $$ BEGIN
                IF $1 = 'ERR' THEN RAISE EXCEPTION 'alertas no disponibles'; END IF;
                RETURN QUERY SELECT a.serie FROM zt_stub.alerta a WHERE a.serie = $1 AND a.dia = $2;
            END $$;
    )SQL");
}

inline void FrameTest::TearDown()
{
    delete m_frame;
    m_frame = nullptr;
    ResetTestClock();
    delete wxConfigBase::Set(nullptr);
    if (!m_configFile.empty() && wxFileExists(m_configFile)) wxRemoveFile(m_configFile);
    DbTest::TearDown();
}

inline void FrameTest::WriteLoginKeys()
{
    wxConfigBase* c = wxConfigBase::Get();
    c->Write("/Login/Usuario", wxString::FromUTF8(DemoLogin("LOGIN_USER").c_str()));
    c->Write("/Login/Sucursal", wxString::FromUTF8(BranchKey().c_str()));
    c->Write("/Login/BD", wxString::FromUTF8(m_dbName.c_str()));
    c->Write("/Login/Servidor", wxString::FromUTF8(FixtureEnv("ZELVO_PGHOST").c_str()));
    c->Write("/Login/Puerto", wxString::FromUTF8(FixtureEnv("ZELVO_PGPORT").c_str()));
    c->Flush();
}

inline TopFrame* FrameTest::MakeFrame()
{
    // As at start-up, nothing is connected until the login step runs.
    CloseSession();
    m_frame = new TopFrame([this](TopFrame*) {
        if (m_loginFails) {
            CloseSession();
            return false;
        }
        // The server checks the workstation's date: the login runs on the real clock, the test's comes back after.
        auto clock = GetClockHook();
        SetClockHook(nullptr);
        bool connected = LoginWithPassword(wxString::FromUTF8(DemoLogin("LOGIN_PASSWORD").c_str()));
        SetClockHook(clock);
        return connected;
    });
    m_frame->Timer().Stop();
    RunCommand("SET search_path TO zt_stub, public, \"MATRIZ\";", Echo::None);
    SetSessionResult(nullptr);
    return m_frame;
}

inline void FrameTest::Grant(const std::set<int>& modules)
{
    std::string sql = "DELETE FROM zt_stub.permiso;";
    for (int m : modules) sql += "INSERT INTO zt_stub.permiso VALUES ('ADM', " + std::to_string(m) + ");";
    AdminExec(sql);
}

inline void FrameTest::SetPendingAlerts(int count, const std::string& day)
{
    std::string sql = "DELETE FROM zt_stub.alerta;";
    for (int i = 0; i < count; ++i) sql += "INSERT INTO zt_stub.alerta VALUES ('ADM', '" + day + "');";
    AdminExec(sql);
}

inline void FrameTest::Choose(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(m_frame);
    m_frame->ProcessWindowEvent(event);
}

inline std::string DialogClassName(const wxDialog* dialog)
{
    int status = 0;
    const char* mangled = typeid(*dialog).name();
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

inline int ExpectDialogClass::OnInvoked(wxDialog* dialog) const
{
    EXPECT_EQ(DialogClassName(dialog), m_className);
    if (m_action) m_action(dialog);
    return wxID_OK;
}
