#pragma once

namespace testing_support {

// Whether this program was built with AddressSanitizer (the sanitizer build).
// Tests that cap the address space (setrlimit RLIMIT_AS) skip themselves
// there: the sanitizer reserves terabytes of shadow memory up front.
constexpr bool UnderSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace testing_support
