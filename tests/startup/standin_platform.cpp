// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A platform plugin in name only: its metadata declares the key of standin_platform.json, so the
// toolkit finds a plugin for that platform and loads it, but finds no platform in it: a plugin
// that is installed and does not start, whatever the release.

#include <QObject>
#include <QtPlugin>

class StandInPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "standin_platform.json")
};

#include "standin_platform.moc"
