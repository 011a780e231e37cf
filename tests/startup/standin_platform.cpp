// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A platform plugin in name only: its metadata declares the keys of standin_platform.json, so
// that the display check finds a Wayland plugin where none is installed, and a platform no other
// plugin declares through each of the folders the toolkit searches. The check reads the metadata
// without loading the file; a Qt program that did load it would find no platform in it and go on
// to the next one.

#include <QObject>
#include <QtPlugin>

class StandInPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "standin_platform.json")
};

#include "standin_platform.moc"
