#pragma once

#include <QString>

// The program as a user meets it, driven without a person.
namespace benchprogram {

// Runs the program's own start-up up to the shown main window, with the open dialog
// that comes up at start cancelled.
void Start();

// What a user waits for when a file is opened: the list emptied, the load, and the
// pending events, which tell the view about the change and paint the window.
void Load(const QString &path);
// Its two halves: the list emptied and the load; then the pending events.
void LoadFile(const QString &path);
void ProcessPendingEvents();

// The state of the window as start-up leaves it, for the next load to start from.
void ResetColumns();

} // namespace benchprogram
