// What the explorer window's command files share: the record of the shown
// object, tool bar states and the commands that the dispatch calls.
#pragma once

#include "explorer/cClassExplorer.h"

namespace orvex {

// The record of the object the window shows; null when none.
cClassExplorer::Object* cClassExplorer_CurrentRecord(cClassExplorer::Stub& window);
// Whether a class name begins with prefix (false for a null name).
bool cClassExplorer_NameBeginsWith(const char* name, const char* prefix);
// Enables or disables the tool bar control of id; nothing for -1.
void cClassExplorer_EnableTool(int id, bool enabled);

// The clipboard commands on the focused value.
void cClassExplorer_Copy(cClassExplorer::Stub& window);
void cClassExplorer_Paste(cClassExplorer::Stub& window);

}  // namespace orvex
