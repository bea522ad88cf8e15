#include "platform/cInput.h"

#include <mutex>

#include "foundation/cMutex.h"

namespace orvex {

int cInput_Debug::StopVibrationsCalls = 0;

// No gamepad source exists on this platform yet, so no vibration ever runs.
void cInput::StopVibrations() { cInput_Debug::StopVibrationsCalls++; }

// The event queue is not built yet; the lock is taken as the queue will need it.
void cInput::FreeEvents() {
    std::lock_guard<std::mutex> lock(cMutex::GetInstance()->InputMutex);
}

}  // namespace orvex
