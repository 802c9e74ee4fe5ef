// What the sanitizers need in order to share a process with the JVM and with Mesa. They look these functions up by
// name, so a test program behaves the same whether CTest or a developer starts it.

#define ZARN_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char*

// The JVM raises and handles segmentation faults as part of its normal work. And g++ 12's runtime guesses the size of a
// loaded library's thread-local storage; when it guesses wrong, the leak check crashes as it scans that storage.
ZARN_SANITIZER_HOOK __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:handle_abort=1:intercept_tls_get_addr=0";
}

ZARN_SANITIZER_HOOK __ubsan_default_options()
{
    return "print_stacktrace=1";
}

ZARN_SANITIZER_HOOK __lsan_default_options()
{
    return "print_suppressions=0";
}

ZARN_SANITIZER_HOOK __lsan_default_suppressions()
{
    // Not the whole of libjvm, which is on the stack of everything that the engine allocates inside a native method.
    return "leak:os::malloc\n"
           "leak:os::realloc\n"
           "leak:/jvm/*/lib/lib\n"
           "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libharfbuzz\n"
           "leak:_dri.so\n"
           "leak:libEGL\n"
           "leak:libLLVM\n";
}

ZARN_SANITIZER_HOOK __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1:handle_segv=0:halt_on_error=1:report_signal_unsafe=0:"
           "intercept_tls_get_addr=0";
}
