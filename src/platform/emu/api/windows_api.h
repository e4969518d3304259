// The emulated desktop's Windows API: the declarations program code sees through platform/win32.h
// on hosts other than Windows. Written for this project; it declares only what the program uses.
// Each group of functions in these headers stands under "// In <room>/<file>.cpp", the file of
// the emulated desktop that defines them (scripts/check-emu-api-map.sh holds that true).
#pragma once

#include "platform/emu/api/clipboard.h"
#include "platform/emu/api/codepage.h"
#include "platform/emu/api/com.h"
#include "platform/emu/api/commctrl.h"
#include "platform/emu/api/files.h"
#include "platform/emu/api/global_memory.h"
#include "platform/emu/api/kernel.h"
#include "platform/emu/api/processes.h"
#include "platform/emu/api/registry.h"
#include "platform/emu/api/shell.h"
#include "platform/emu/api/toolhelp.h"
#include "platform/emu/api/types.h"
#include "platform/emu/api/user.h"
