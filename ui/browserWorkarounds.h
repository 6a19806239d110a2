// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// What the browser build does about Qt 6.8's wasm platform, told on the page's console each
// time it does it: the browser test reads there which of these Qt still needs.
Q_DECLARE_LOGGING_CATEGORY(browserWorkarounds)
