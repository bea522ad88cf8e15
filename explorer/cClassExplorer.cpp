#include "explorer/cClassExplorer.h"

namespace orvex {

namespace {
bool s_Visible = false;
}  // namespace

bool cClassExplorer::GetVisible() { return s_Visible; }

void cClassExplorer::SetVisible(bool visible) { s_Visible = visible; }

}  // namespace orvex
