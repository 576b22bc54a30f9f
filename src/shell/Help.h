// The help book now lives with the other resources: common/Help.h. This name stays for the windows that
// include it here.
#pragma once
#include "common/Help.h"
