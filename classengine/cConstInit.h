// Helpers for the class engine's process-wide registries: they must be filled
// correctly by static initialisers of any file, so they are constant-initialised
// (zero at load) and the ones that own registered data outlive every destructor.
#pragma once

namespace orvex {

// Fails the build when a registry would need a dynamic initialiser.
#if defined(__clang__)
#define ORVEX_CONSTINIT __attribute__((require_constant_initialization))
#elif defined(__GNUC__)
#define ORVEX_CONSTINIT __constinit
#else
#define ORVEX_CONSTINIT
#endif

/*
================================================================================
cNeverDestroyed<T>

Holds a T that is constant-initialised and never destroyed: objects destroyed
at exit may still reach it, and what it owns stays reachable for leak checkers.
================================================================================
*/
template <class T>
union cNeverDestroyed {
    constexpr cNeverDestroyed() : Value() {}
    ~cNeverDestroyed() {}
    T Value;
};

}  // namespace orvex
