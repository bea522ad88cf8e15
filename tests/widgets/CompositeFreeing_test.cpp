// Freeing the windows of a form in whatever order the registry's slots hold
// them: a composite control's parts have the composite's parent as Parent
// while the composite owns them, and a pop-up list or a tool bar lives in
// slots of its own. Each window is deleted once and nothing reaches one
// that is gone (the sanitizer build checks the second half).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "tests/widgets/cComboBoxFixture.h"
#include "widgets/cButton.h"
#include "widgets/cEditSlider.h"
#include "widgets/cEditVec.h"
#include "widgets/cFilePn.h"
#include "widgets/cForm.h"
#include "widgets/cSliderRanged.h"
#include "widgets/cToolBar.h"

using namespace orvex;
using namespace orvex_test;

namespace {

constexpr int kLayer = 4;  // the pop-up layer, so a combo box's list shares it

int Slot(const cWidget* w) { return cWidgets::GetWidgetID(w) % cWidgets::MaxSlots; }

// Runs an action from inside a render pass, where the registry queues frees.
struct InPass : cWidget {
    std::function<void()> Action;
    void OnRender() override { Action(); }
};

// How the form's windows go.
enum class Freeing { Layer, All, LayerDuringPass, HostDroppedDuringPass };

struct Values {
    int I = 5, IMin = 0, IMax = 10, Choice = 0;
    float F = 0.5f, FMin = 0, FMax = 1, Vec[4] = {1, 2, 3, 4};
    cStr Path = "a.png";
};

class CompositeFreeingTest : public ComboTest {
protected:
    Values values;

    // A form registered above the slots its windows will take: the layer's
    // free slots and a few new ones are filled, the form gets a new slot
    // above them, and the fillers go highest first, so the next widgets of
    // the layer take the lowest slots first.
    cForm* HostAboveFreedSlots() {
        std::vector<cWidget*> fillers;
        while (!cWidgets::GetLayerFreeSlots(kLayer)->IsEmpty()) fillers.push_back(Filler());
        for (int i = 0; i < 12; i++) fillers.push_back(Filler());
        auto* host = new cForm(nullptr, "Host", cRect(0, 0, 640, 480), &theme);
        cWidgets::AddWidget(host, kLayer);
        std::sort(fillers.begin(), fillers.end(), [](cWidget* a, cWidget* b) { return Slot(a) > Slot(b); });
        for (cWidget* w : fillers) cWidgets::FreeWidget(w, true);
        return host;
    }
    static cWidget* Filler() {
        cWidget* w = new cWidget;
        cWidgets::AddWidget(w, kLayer);
        return w;
    }
    template <class T>
    static T* AddTo(cForm* host, T* control) {
        host->AddChild(control);
        return control;
    }
    void Frames() {
        for (int i = 0; i < 2; i++) Step();
    }
    static void RunInPass(std::function<void()> action) {
        auto* pass = new InPass;
        pass->Action = std::move(action);
        cWidgets::AddWidget(pass, 9);
        cWidgets::Render(9);
        cWidgets::FreeLayer(9);
    }
    // Every slot of the layer empty and on the free stack exactly once.
    static void ExpectLayerEmpty() {
        const cList<cWidget*>& slots = *cWidgets::GetLayer(kLayer);
        const cList<int>& free = *cWidgets::GetLayerFreeSlots(kLayer);
        for (int i = 0; i < slots.Count(); i++) EXPECT_EQ(slots[i], nullptr) << "slot " << i;
        std::set<int> unique;
        for (int i = 0; i < free.Count(); i++) unique.insert(free[i]);
        EXPECT_EQ(int(unique.size()), slots.Count());
        EXPECT_EQ(free.Count(), slots.Count());
        EXPECT_EQ(cWidgets::GetLayerOrder(kLayer)->Count(), 0);
    }
};

TEST_F(CompositeFreeingTest, EveryWindowGoesOnceWhateverItsSlot) {
    struct Kind {
        const char* Name;
        std::function<cWnd*(cForm*)> Build;  // the control added to the form
    } kinds[] = {
        {"file path field", [&](cForm* h) { return AddTo(h, new cFilePn(h, &values.Path, "File", true, true)); }},
        {"ranged int slider",
         [&](cForm* h) {
             return AddTo(h, new cSliderRanged(h, &values.I, &values.IMin, &values.IMax, "Range", true, true));
         }},
        {"ranged float slider",
         [&](cForm* h) {
             return AddTo(h, new cSliderRanged(h, &values.F, &values.FMin, &values.FMax, "Range", true, true));
         }},
        {"edit slider",
         [&](cForm* h) {
             return AddTo(h, new cEditSlider(h, &values.F, &values.FMin, &values.FMax, "Edit", true, true));
         }},
        {"vector edit of 2", [&](cForm* h) { return AddTo(h, new cEditVec(2, h, values.Vec, "Vec", true, true)); }},
        {"vector edit of 4", [&](cForm* h) { return AddTo(h, new cEditVec(4, h, values.Vec, "Vec", true, true)); }},
        {"tool bar",
         [&](cForm* h) {
             auto* bar = new cToolBar(h, true, true);
             for (const char* caption : {"A", "B"}) bar->AddChild(new cButton(bar, caption, 0, 0, 0, true, true));
             h->SetToolBar(bar);
             return bar;
         }},
        {"combo box with its list open",
         [&](cForm* h) {
             cWidget* below = Filler();  // keeps the lowest slot for the list
             auto* combo = AddTo(h, new cComboBox(h, &values.Choice, "Pick", NumberedItems(3), 10, -10, 0, true, true));
             cWidgets::FreeWidget(below, true);
             h->SetFocus(combo);
             Press(cInputCode::Enter);
             cComboBoxDropDown* list = ListOf(combo);
             EXPECT_NE(list, nullptr);
             if (list) {
                 EXPECT_LT(Slot(list), Slot(combo));
             }
             return combo;
         }},
    };
    const Freeing freeings[] = {Freeing::Layer, Freeing::All, Freeing::LayerDuringPass, Freeing::HostDroppedDuringPass};
    for (const Kind& kind : kinds) {
        for (Freeing freeing : freeings) {
            SCOPED_TRACE(testing::Message() << kind.Name << ", freeing " << int(freeing));
            cForm* host = HostAboveFreedSlots();
            cWnd* control = kind.Build(host);
            Frames();
            std::vector<cWnd*> parts;
            for (int i = 0; i < control->Children.Count(); i++) parts.push_back(control->Children[i]);
            EXPECT_LT(Slot(control), Slot(host));
            for (cWnd* part : parts) EXPECT_LT(Slot(part), Slot(control));
            // A part freed alone leaves its composite.
            if (!parts.empty()) {
                cWidgets::FreeWidget(parts.back(), true);
                parts.pop_back();
                EXPECT_EQ(control->Children.Count(), int(parts.size()));
            }
            switch (freeing) {
                case Freeing::Layer: cWidgets::FreeLayer(kLayer); break;
                case Freeing::All: cWidgets::FreeAll(); break;
                case Freeing::LayerDuringPass: RunInPass([] { cWidgets::FreeLayer(kLayer); }); break;
                case Freeing::HostDroppedDuringPass:
                    RunInPass([&] {
                        cWidgets::FreeWidget(host, false);
                        delete host;
                        // The rest is deleted when the pass ends: until then
                        // none of it may point at the form.
                        EXPECT_EQ(control->Parent, nullptr);
                        for (cWnd* part : parts) EXPECT_NE(part->Parent, host);
                    });
                    cWidgets::FreeLayer(kLayer);  // an open list outlives its combo box
                    break;
            }
            ExpectLayerEmpty();
        }
    }
}

}  // namespace
