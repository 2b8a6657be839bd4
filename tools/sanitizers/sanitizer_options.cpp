// The sanitizers' default options, linked into every executable of the sanitized build. The
// runtime asks for them before main(); ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS in the
// environment still add to them.
extern "C" {

// Leaks are reported at exit; stack-use-after-return catches a routine reading a frame that is
// gone; a finding ends the process with an error so the test that met it fails.
const char* __asan_default_options() {
  return "detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:"
         "check_initialization_order=1:abort_on_error=0:halt_on_error=1";
}

// Only leaks of system libraries are suppressed, each with its reason in the file.
const char* __lsan_default_options() { return "suppressions=" WRENCHLY_LSAN_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}

// Libraries loaded at run time (the GL driver, D-Bus for SDL) stay loaded until the process
// ends: a library unloaded before the leak check leaves its frames nameless, and only named
// frames can be matched by the suppressions of system libraries' leaks. Nothing of ours
// unloads a library on purpose.
extern "C" int dlclose(void*) { return 0; }
