// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Canary of tests/fences/font_engine.h (Windows): the fence tells DirectWrite's outline faces
// from the bitmap face that GDI draws.

#include "test_fences/font_engine.h"

#include <QFont>
#include <QFontDatabase>
#include <QTest>

using namespace tavrel::test;

class TestFontEngine : public QObject {
    Q_OBJECT

private slots:
    void engines_data();
    void engines();
};

void TestFontEngine::engines_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("directWrite");
    // Wine has Tahoma of its own; Windows has all three.
    QString outline;
    for (const char* face : {"Tahoma", "Microsoft Sans Serif", "Arial"}) {
        if (QFontDatabase::families().contains(QLatin1String(face))) {
            outline = QLatin1String(face);
            break;
        }
    }
    QTest::newRow("outline face") << outline << true;
    QTest::newRow("bitmap face") << QStringLiteral("MS Sans Serif") << false;
}

void TestFontEngine::engines()
{
    QFETCH(QString, family);
    QFETCH(bool, directWrite);
    QVERIFY2(!family.isEmpty() && QFontDatabase::families().contains(family),
             qPrintable(family + " is not installed"));
    QVERIFY(QFontDatabase::isSmoothlyScalable(family) == directWrite);
    QFont font(family);
    font.setPixelSize(13);
    if (fences::drawnByDirectWrite(font) != directWrite)
        QFAIL(qPrintable(QStringLiteral("%1 is %2 drawn by DirectWrite as Qt's private font "
                                        "classes tell it (QFontPrivate::engineForScript): "
                                        "review tests/fences/font_engine.cpp")
                             .arg(family, directWrite ? QStringLiteral("not") : QString())));
}

QTEST_MAIN(TestFontEngine)
#include "test_font_engine.moc"
