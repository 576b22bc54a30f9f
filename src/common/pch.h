// Precompiled header: the toolkit and the client library, shared by every target.
#pragma once
#include <wx/wx.h>
#include <wx/config.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/toolbar.h>
#include <wx/datectrl.h>
#include <wx/spinctrl.h>
#include <libpq-fe.h>
#include <string>
#include <vector>
#include <map>
#include <functional>
