// Singletons that are registry widgets (the settings, the interactive
// tests): made on the first call, and forgotten when the widget registry that
// owns them deletes them, so that a later call makes a new one instead of
// handing out a dead pointer.
#pragma once

#include <mutex>

namespace orvex {

/*
================================================================================
cWidgetSingleton<T>
================================================================================
*/
template <class T>
class cWidgetSingleton {
public:
    static T* Get() {
        std::lock_guard<std::mutex> lock(s_Mutex);
        if (!s_Instance) s_Instance = new T;
        return s_Instance;
    }
    // The instance when one has been made, else null; makes none.
    static T* Existing() {
        std::lock_guard<std::mutex> lock(s_Mutex);
        return s_Instance;
    }
    // From T's destructor: other instances (registration temporaries,
    // prototypes) leave the singleton alone.
    static void Forget(const T* dying) {
        std::lock_guard<std::mutex> lock(s_Mutex);
        if (s_Instance == dying) s_Instance = nullptr;
    }

private:
    static inline std::mutex s_Mutex;
    static inline T* s_Instance = nullptr;
};

}  // namespace orvex
