// SPDX-License-Identifier: MIT
#pragma once

// Whether Qt's ibus input-method plugin serves this program: Qt loads the plugin that
// QT_IM_MODULE names (its part before any ':'), as ibus desktops set it.
bool runsUnderIbusPlugin();
