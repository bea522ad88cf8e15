#include "tests/support/FakeDevice.h"

namespace orvex_test {

FakeDevice::FakeDevice(const char* name, GdkInputSource source, GdkInputMode mode, std::vector<GdkDeviceAxis> axes) {
    m_Device = GDK_DEVICE(g_object_new(GDK_TYPE_DEVICE, nullptr));
    m_Device->name = g_strdup(name);
    m_Device->source = source;
    m_Device->mode = mode;
    m_Device->num_axes = int(axes.size());
    m_Device->axes = g_new0(GdkDeviceAxis, axes.size() + 1);
    for (size_t i = 0; i < axes.size(); i++) m_Device->axes[i] = axes[i];
}

// GDK frees the name and axes only of devices it made itself.
FakeDevice::~FakeDevice() {
    g_free(m_Device->name);
    g_free(m_Device->axes);
    m_Device->name = nullptr;
    m_Device->axes = nullptr;
    g_object_unref(m_Device);
}

}  // namespace orvex_test
