// COM initialisation is one of the owners by kind; the platform tests still include it here.
#pragma once

#include "platform/handle_owners.h"
