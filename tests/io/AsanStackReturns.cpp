// The text-entry dialogs' handlers write into their caller's frame: under
// the sanitizer, this test program watches frames that have returned too.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }
#endif
