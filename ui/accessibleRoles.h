// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The screen-reader interface of each of the window's own widgets that Qt cannot give from the
// class it derives from; nullptr for every other object, which Qt's own factories then serve.
// One function for them all, as qtbase keeps its widgets' (qaccessiblewidgetfactory.cpp);
// setUpApplication installs it.
// - SchematicView: an image
// - SpokenNotice: a notification
QAccessibleInterface* accessibleRoleOf(const QString& className, QObject* object);
