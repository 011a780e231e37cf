// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether a platform plugin for the name is installed where the toolkit looks: exit status 0
// when one is, 1 when none. What the start-up test expects depends on it, and which package
// brings a plugin changes between releases (the Wayland one moved into the base package), so it
// asks the plugins themselves, by the keys their metadata declares, as the toolkit does.
// Usage: platform_installed <platform name>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString platform = QString::fromLocal8Bit(argv[1]);
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir platforms(folder + "/platforms");
        for (const QString& file : platforms.entryList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(platforms.filePath(file)).metaData();
            const QJsonArray keys = metaData.value("MetaData").toObject().value("Keys").toArray();
            for (const QJsonValue& key : keys) {
                if (key.toString().compare(platform, Qt::CaseInsensitive) == 0)
                    return 0;
            }
        }
    }
    return 1;
}
