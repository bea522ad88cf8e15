// Answers the engine's message boxes (platform/cMessageBox.h) in tests the
// way a user would: a GTK timeout finds each box by its widget name, records
// its caption and text and gives it the response.
//
//   orvex_test::MessageBoxAnswer answer(GTK_RESPONSE_YES);
//   settings.BuildData();
//   EXPECT_EQ(answer.Count(), 1);
//   EXPECT_EQ(answer.Seen()[0].Caption, "Confirm Build Data For iOS");
//
// Boxes need a display (the tests run under Xvfb).
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "tests/support/DialogAnswer.h"

namespace orvex_test {

struct MessageBoxSeen {
    std::string Caption;  // the primary text
    std::string Text;     // the secondary text
};

class MessageBoxAnswer {
public:
    // response: GTK_RESPONSE_YES, GTK_RESPONSE_NO or GTK_RESPONSE_OK.
    explicit MessageBoxAnswer(int response)
        : m_Watch("cMessageBox", [this, response](GtkWidget* box) {
              gchar *primary = nullptr, *secondary = nullptr;
              g_object_get(box, "text", &primary, "secondary-text", &secondary, nullptr);
              m_Seen.push_back({primary ? primary : "", secondary ? secondary : ""});
              g_free(primary);
              g_free(secondary);
              gtk_dialog_response(GTK_DIALOG(box), response);
          }) {}

    int Count() const { return int(m_Seen.size()); }
    const std::vector<MessageBoxSeen>& Seen() const { return m_Seen; }
    const MessageBoxSeen& Last() const { return m_Seen.back(); }

private:
    std::vector<MessageBoxSeen> m_Seen;
    WindowWatch m_Watch;
};

}  // namespace orvex_test
