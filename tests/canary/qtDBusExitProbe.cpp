// SPDX-License-Identifier: MIT
// Connects to the session bus, as Qt's accessibility bridge does at the window's first label,
// and exits: the canary asks valgrind what Qt's D-Bus thread leaves behind.
#include <QCoreApplication>
#include <QDBusConnection>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    return QDBusConnection::sessionBus().isConnected() ? 0 : 1;
}
