// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' face as Qt's windows platform finds it: a face the layout was made for, one that
// scales, drawn by DirectWrite at exactly the character heights the windows ask for and with
// the Cyrillic of their captions, rather than Windows' bitmap "MS Sans Serif", which comes in a
// few heights only, grows with no scale and has no Cyrillic.

#include "platform/look.h"
#include "support/test_app.h"
#include "test_fences/font_engine.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace tavrel;
using namespace tavrel::test;

class TestFace : public QObject {
    Q_OBJECT

private slots:
    void bitmapFaceIsThere();
    void heights_data();
    void heights();
};

// What the check below is against: Windows, and Wine with its own fonts, have "MS Sans Serif"
// as a bitmap font.
void TestFace::bitmapFaceIsThere()
{
    const QString bitmap = QStringLiteral("MS Sans Serif");
    QVERIFY2(QFontDatabase::families().contains(bitmap), "no MS Sans Serif: Debian's fonts-wine");
    QVERIFY(!QFontDatabase::isSmoothlyScalable(bitmap));
}

void TestFace::heights_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window, 11 px") << 11 << false;
    QTest::newRow("tool caption, 11 px bold") << 11 << true;
    QTest::newRow("e-mail field, 13 px") << 13 << false;
    QTest::newRow("About caption, 13 px bold") << 13 << true;
    QTest::newRow("lane buttons, 16 px") << 16 << false;
    QTest::newRow("decimal field, 19 px") << 19 << false;
    QTest::newRow("labels and cells, 19 px bold") << 19 << true;
}

void TestFace::heights()
{
    QFETCH(int, height);
    QFETCH(bool, bold);
    const QFont font = uiFont(height, bold);
    const QFontInfo info(font);
    QCOMPARE(info.family(), font.family());
    QVERIFY2(QFontDatabase::isSmoothlyScalable(font.family()), qPrintable(font.family()));
    QVERIFY(QFontDatabase::writingSystems(font.family()).contains(QFontDatabase::Cyrillic));
    QCOMPARE(info.pixelSize(), height);
    QCOMPARE(info.bold(), bold);
    QVERIFY(fences::drawnByDirectWrite(font));
}

TAVREL_TEST_MAIN(TestFace)
#include "test_face.moc"
