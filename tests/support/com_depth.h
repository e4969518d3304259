// How deep the calling thread's COM initialisation goes.
#pragma once

namespace test_support {

// On the emulated desktop the exact count of unbalanced CoInitialize calls; Windows shows only
// whether there is any, so there it is 1 for any depth.
int comInitialisationDepth();

}  // namespace test_support
