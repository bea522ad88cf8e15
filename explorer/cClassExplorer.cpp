#include "explorer/cClassExplorer.h"

namespace orvex {

namespace {
bool s_Visible = false;
bool s_ReCreate = false;
}  // namespace

bool cClassExplorer::GetVisible() { return s_Visible; }

void cClassExplorer::SetVisible(bool visible) {
    s_Visible = visible;
    if (!visible) s_ReCreate = false;  // a window opened later builds its controls anyway
}

void cClassExplorer::ReCreateControls() {
    if (s_Visible) s_ReCreate = true;
}

bool cClassExplorer::TakeReCreateRequest() {
    bool requested = s_ReCreate;
    s_ReCreate = false;
    return requested;
}

}  // namespace orvex
