#pragma once

// The product builder and the counter's fixture moved to builders.h.
#include "support/builders.h"
