// The program's pictures now live with the other resources: common/Pictures.h. This name stays for the
// windows that include it here.
#pragma once
#include "common/Pictures.h"
