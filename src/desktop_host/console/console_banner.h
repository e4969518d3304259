// The greeting of a console at a terminal: what the console is, the resolver stand-in's sample
// shares (from sampleShares(), which standins/resolver/sample_shares.txt lists), and the whole road
// from a copied link to saved files.
#pragma once

#include <string>

namespace desktop_console {

// Without a share domain, the greeting alone; with the download manager stand-in installed, the
// road goes on to the saved files.
std::string banner(const std::string& shareDomain, bool downloaderInstalled);

}  // namespace desktop_console
