// Test support of the guards that a list, and every picker fed by the catalogues, shows a record as it was just
// saved: a list opened as its menu command opens it, every box of a save answered, and a picker's entries.
#pragma once
#include <algorithm>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <wx/odcombo.h>
#include "model/Catalogs.h"
#include "shell/MenuCommands.h"
#include "support/DialogInput.h"
#include "support/SaveAnswers.h"

// Every catalogue read afresh, as the login reads them: a picker must not depend on a later reload to follow a
// save.
inline void LoadCatalogsAsTheLoginDoes()
{
    for (int32_t& slot : CatalogRowCounts) slot = 0;
    LoadCatalogs();
}

// The window of a menu command, made by the factory its menu item runs.
template <class D> WindowPtr<D> OpenFromMenu(int commandId)
{
    const MenuRow* row = FindDialogCommand(commandId);
    if (!row) {
        ADD_FAILURE() << "no menu command " << commandId;
        return WindowPtr<D>();
    }
    wxDialog* made = row->open(nullptr);
    D* window = dynamic_cast<D*>(made);
    if (!window) {
        ADD_FAILURE() << "menu command " << commandId << " opens " << row->className;
        if (made) made->Destroy();
    }
    return WindowPtr<D>(window);
}

// A save through a window's tool with every box answered; an error box fails the test.
inline void SaveAnsweringEveryBox(wxWindow* window, int saveId)
{
    AnswerEveryBoxKeepErrors boxes;
    SendCommand(window, saveId);
    for (const std::string& e : boxes.errors) ADD_FAILURE() << e;
}

// The entries of a drop-down list, UTF-8.
inline std::vector<std::string> Entries(const wxOwnerDrawnComboBox* list)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(Utf8(list->GetString(i)));
    return out;
}

// A picker offers each new name once and none of the old ones.
inline void ExpectOffers(const wxOwnerDrawnComboBox* list, const std::vector<std::string>& offered,
                         const std::vector<std::string>& gone)
{
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> entries = Entries(list);
    for (const std::string& name : offered)
        EXPECT_EQ(std::count(entries.begin(), entries.end(), name), 1) << "offers " << name;
    for (const std::string& name : gone)
        EXPECT_EQ(std::count(entries.begin(), entries.end(), name), 0) << "still offers " << name;
}

// How many rows are exactly this text.
inline long CountRows(const std::vector<std::string>& rows, const std::string& row)
{
    return std::count(rows.begin(), rows.end(), row);
}
