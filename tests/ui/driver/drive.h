#pragma once

// Drives a Windows program from a test that runs as a program of its own in
// the same Wine session: start it, find its windows, click, read and answer.
// Every wait has a timeout; a wait that runs out or a call that fails throws
// DriverError, which fails the test with a message naming the test's line.
#include "tests/ui/driver/clipboard.h"
#include "tests/ui/driver/controls.h"
#include "tests/ui/driver/failure.h"
#include "tests/ui/driver/gdi_objects.h"
#include "tests/ui/driver/host_command.h"
#include "tests/ui/driver/keys.h"
#include "tests/ui/driver/mouse.h"
#include "tests/ui/driver/program.h"
#include "tests/ui/driver/remote_memory.h"
#include "tests/ui/driver/system_dialogs.h"
#include "tests/ui/driver/ticks.h"
#include "tests/ui/driver/window_search.h"
