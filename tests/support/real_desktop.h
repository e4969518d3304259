// On the real Windows desktop nothing resets between tests: a test's windows, window classes,
// messages and clipboard hold are undone by hand when it ends.
#pragma once

namespace test_support {

// Unregisters any class of that name first, then remembers it for leaveTheDesktopAsFound.
void rememberClass(const char* name);

// Destroys the calling thread's windows, empties its message queue, closes the clipboard if it
// holds it and unregisters the remembered classes.
void leaveTheDesktopAsFound();

}  // namespace test_support
