// The text of the settings' resource reports and logging it whole.
#include "app/cSettingsListUnused.h"
#include "foundation/cLog.h"

namespace orvex {

namespace {

// The log formats each message into a buffer of about 20,000 characters, so a
// long report goes in pieces below that, cut where its lines end.
constexpr int kLogPieceMax = 16000;

// Where the piece from start ends: at the last line end within the limit, or
// (one line longer than the limit) at the limit itself.
int PieceEnd(const cStr& text, int start) {
    int limit = start + kLogPieceMax;
    if (limit >= text.Length) return text.Length;
    for (int i = limit - 1; i > start; i--)
        if (text.Str[i] == '\r' && text.Str[i + 1] == '\n') return i;
    return limit;
}

}  // namespace

cStr cUnusedReport_Rule() {
    cStr rule;
    rule.Append('-', 60);
    return rule;
}

void cUnusedReport_AddSection(cStr* report, const cStr& heading, const cList<cStr>& entries) {
    report->Append(cStr::EndLn);
    report->Append(heading);
    for (int i = 0; i < entries.Count(); i++) {
        cStr_ReserveForAppend(report, 2 + entries[i].Length);
        report->Append(cStr::EndLn);
        report->Append(entries[i]);
    }
}

void cUnusedReport_Log(const cStr& report, bool showDialog) {
    // Each message gets its CR LF back from the log, which puts the pieces
    // together exactly as the report was.
    int start = 0;
    do {
        int end = PieceEnd(report, start);
        cStr piece(report.Ptr() + start, end - start);
        cLog::Message("%s", piece.Ptr());
        bool atLineEnd = end + 1 < report.Length && report.Str[end] == '\r' && report.Str[end + 1] == '\n';
        start = atLineEnd ? end + 2 : end;
    } while (start < report.Length);
    if (showDialog) cLog::ShowDialog(cLog::Mode::Log);
}

}  // namespace orvex
