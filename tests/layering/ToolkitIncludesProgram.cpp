// Compiled as the toolkit's own files are, this must fail: the toolkit cannot see the
// program built on it.
#include "core/App.h"
#include "toolkit/Window.h"
