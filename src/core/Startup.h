#pragma once

namespace grellow {

// Start-up, in the order Main runs it.
void Main();
void EarlyStartup();
void InitFileTypes();
void NewAppInstance();
void ApplicationAddMenuHandlers();
void LateStartup();
void MakeDefaultView();

} // namespace grellow
