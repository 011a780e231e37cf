// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Fence: Qt 6.4's AT-SPI bridge switched, connected and spoken through by the program, for
//   Linux before Qt 6.8.
// What Qt does: Qt before 6.8 reads the desktop's accessibility status once, as the application
//   starts, and has no public switch for its bridge. The bridge (QSpiAccessibleBridge,
//   gui/accessible/linux/qspiaccessiblebridge.cpp, private) connects to the accessibility bus
//   only where it finds one as it is made (AT_SPI_BUS_ADDRESS, which the whole process reads,
//   or the X root window), and turns on and off by its slot enabledChanged(bool). It does not
//   pass a change of the expanded state on, so that change goes out on the bridge's own
//   connection in the form its AtSpiAdaptor gives "checked" (gui/accessible/linux/
//   atspiadaptor.cpp, notify: detail, new value, 0, the object as a variant, the application).
//   Qt D-Bus subscribes to a bus signal only with a slot named by its signature. Qt 6.8 and later
//   follow the status themselves.
// Checked on: Qt 6.4.2 (Debian 12, offscreen, and xcb under the end-to-end tests)
// Qt bug: none known
// Canary: tests/fences/test_atspi_bridge.cpp

#include <QString>

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;
class QObject;

namespace tavrel::fences {

// Makes the platform's AT-SPI bridge, if not made yet, connected to the accessibility bus at
// `address`. The process's environment is as it was afterwards: programs it starts are not told.
void connectAtspiBridge(const QString& address);

// Switches the platform's bridge on or off; nothing where the platform has none (the offscreen
// platform), where it has no accessibility bus, or where it is so already.
void switchAtspiBridge(bool enabled);

// The bridge's "expanded" state change for `node` as its connection `bus` would send it.
[[nodiscard]] QDBusMessage expandedStateChange(QAccessibleInterface& node,
                                               const QDBusConnection& bus);

// Sends `node`'s expanded state on the bridge's connection, where the bridge is on.
void tellExpandedState(QAccessibleInterface& node);

// Calls `changed` with the interface's name whenever any sender on `bus` signals that properties
// of the object at `path` changed, until `context` is deleted.
void onPropertiesChanged(QDBusConnection& bus, const QString& path, QObject* context,
                         void (*changed)(QObject* context, const QString& interface));

} // namespace tavrel::fences
