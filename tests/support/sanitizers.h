// Which sanitizer a test runs under: GCC defines __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__,
// clang answers __has_feature instead.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define LORNETTE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LORNETTE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define LORNETTE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LORNETTE_THREAD_SANITIZER 1
#endif
#endif
