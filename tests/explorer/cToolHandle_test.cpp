// An object's hold on its tool when the registry frees the tool on its own
// and a stranger then takes the same slot at the same address: the hold
// must read as empty and must neither drive nor free the stranger.
#include <gtest/gtest.h>

#include <cstddef>

#include "explorer/cManipulators.h"
#include "widgets/cWidgets.h"

using namespace orvex;

namespace {

// Every instance lives in one static block, so the next one surely takes a
// freed one's address; the heap promises no such thing (the sanitizer's
// quarantine least of all). The registry deletes it through the virtual
// destructor, which reaches this class's operator delete.
class SameAddressWidget : public cWidget {
public:
    explicit SameAddressWidget(int mark) : Mark(mark) {}
    ~SameAddressWidget() override { s_Deleted++; }
    void* operator new(size_t size) {
        EXPECT_FALSE(s_InUse) << "one instance at a time";
        EXPECT_LE(size, sizeof s_Block);
        s_InUse = true;
        return s_Block;
    }
    void operator delete(void*) { s_InUse = false; }
    bool IsDead() override { return Dead; }

    int Mark;
    bool Dead = false;
    static int s_Deleted;

private:
    alignas(std::max_align_t) static unsigned char s_Block[64];
    static bool s_InUse;
};
int SameAddressWidget::s_Deleted = 0;
alignas(std::max_align_t) unsigned char SameAddressWidget::s_Block[64];
bool SameAddressWidget::s_InUse = false;

enum class Freeing { Layer, All, ByID, Dead };
const struct {
    const char* Name;
    Freeing Way;
} kFreeings[] = {{"layer", Freeing::Layer}, {"all", Freeing::All}, {"by ID", Freeing::ByID}, {"dead", Freeing::Dead}};

}  // namespace

TEST(cToolHandle, AToolFreedByTheRegistryIsNotTakenForTheStrangerInItsSlotAndAddress) {
    for (const auto& freeing : kFreeings) {
        SCOPED_TRACE(freeing.Name);
        cWidgets::FreeAll();
        SameAddressWidget::s_Deleted = 0;
        cToolHandle handle;
        auto* tool = new SameAddressWidget(1);
        handle.Set(tool);
        ASSERT_EQ(handle.Get(), tool);
        const int id = handle.ID;

        switch (freeing.Way) {
            case Freeing::Layer: cWidgets::FreeLayer(1); break;
            case Freeing::All: cWidgets::FreeAll(); break;
            case Freeing::ByID: cWidgets::FreeWidget(id, true); break;
            case Freeing::Dead:
                tool->Dead = true;
                cWidgets::FreeDead();
                break;
        }
        ASSERT_EQ(SameAddressWidget::s_Deleted, 1);
        EXPECT_EQ(handle.Get(), nullptr);

        auto* stranger = new SameAddressWidget(2);
        ASSERT_EQ(static_cast<cWidget*>(stranger), static_cast<cWidget*>(tool)) << "the freed tool's address";
        ASSERT_EQ(cWidgets::AddWidget(stranger, 1), id) << "the freed tool's slot";
        EXPECT_EQ(handle.Get(), nullptr);
        handle.Free();
        EXPECT_EQ(handle.ID, -1);
        EXPECT_EQ(cWidgets::GetWidget(id), stranger);
        EXPECT_EQ(stranger->Mark, 2);
        EXPECT_EQ(SameAddressWidget::s_Deleted, 1) << "the stranger was freed";

        // A fresh hold on the same slot and address is the stranger's own.
        cWidgets::FreeWidget(id, true);
        auto* again = new SameAddressWidget(3);
        handle.Set(again);
        EXPECT_EQ(handle.ID, id);
        EXPECT_EQ(handle.Get(), again);
        handle.Free();
        EXPECT_EQ(cWidgets::GetWidget(id), nullptr);
        EXPECT_EQ(SameAddressWidget::s_Deleted, 3);
    }
    cWidgets::FreeAll();
}
