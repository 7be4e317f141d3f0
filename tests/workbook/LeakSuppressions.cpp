// FreeXL loses a few small blocks on some damaged files when it gives up half-way through
// reading them. That memory is the library's own and cannot be reached from here; the
// sanitizer build is told about it so that it still reports every leak of ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfreexl.so\n"; }
