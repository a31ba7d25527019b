// What the GUI tests share: toolkit assertions raised during a test, and the
// resources registered once per session.
#pragma once

#include <string>
#include <vector>

void RecordToolkitAssert(const std::string& text);

// The assertions recorded since the last call, which empties the record.
std::vector<std::string> TakeToolkitAsserts();

// Registers the dialog's resources once for the session (RegisterDialogResources).
bool EnsureDialogResources();
