// SPDX-License-Identifier: MIT
#include "browserWorkarounds.h"

// Defines the log category; debug messages stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(browserWorkarounds, "wheelload.browser", QtInfoMsg)
