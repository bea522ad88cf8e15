// A GdkDevice made by hand, as GTK describes an extended input device such as
// a tablet's stylus: name, source, mode and axes with their ranges. No X
// device stands behind it, so GTK calls that talk to the server (switching
// the mode) must not reach it; give it the mode it should end in.
//
//   orvex_test::FakeDevice pen("Wacom Intuos Pen stylus", GDK_SOURCE_PEN, GDK_MODE_SCREEN,
//                              {{GDK_AXIS_PRESSURE, 0, 2048}});
//   cLinuxMain_Tablet::ExtractPressure(*pen, axes);
#pragma once

#include <gdk/gdk.h>

#include <vector>

namespace orvex_test {

/*
================================================================================
FakeDevice
================================================================================
*/
class FakeDevice {
public:
    FakeDevice(const char* name, GdkInputSource source, GdkInputMode mode = GDK_MODE_DISABLED,
               std::vector<GdkDeviceAxis> axes = {});
    ~FakeDevice();
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    GdkDevice* operator*() const { return m_Device; }

private:
    GdkDevice* m_Device;
};

}  // namespace orvex_test
