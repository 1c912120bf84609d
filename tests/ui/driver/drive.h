#pragma once

// Drives a Windows program from a test that runs as a program of its own in
// the same Wine session: start it, find its windows, click, read and answer.
// Every wait has a timeout; a wait that runs out or a call that fails throws
// DriverError, which fails the test with a message naming the test's line.
#include "clipboard.h"
#include "controls.h"
#include "failure.h"
#include "gdi_objects.h"
#include "host_command.h"
#include "keys.h"
#include "mouse.h"
#include "program.h"
#include "remote_memory.h"
#include "system_dialogs.h"
#include "ticks.h"
#include "window_search.h"
