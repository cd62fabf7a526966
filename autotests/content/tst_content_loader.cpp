// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "content/content_loader.h"
#include "testing/message_box_recorder.h"

#include <QTest>

class TestContentLoader : public QObject
{
    Q_OBJECT
private slots:
    void presentDocument_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("introduction") << 1000;
        QTest::newRow("lesson 1") << 1001;
        QTest::newRow("lesson 35's number") << 1035;
    }
    void presentDocument()
    {
        QFETCH(int, number);
        MessageBoxRecorder recorder;
        const auto stream = LoadContentResource(number);
        QVERIFY(stream);
        QVERIFY(recorder.boxes.isEmpty());
        QCOMPARE(stream->Position(), 0);
        const QByteArray &bytes = stream->Memory();
        QVERIFY(bytes.startsWith("{\\rtf1\\ansi"));
        // The whole document with its closing brace, CR LF and NUL.
        QVERIFY(bytes.endsWith(QByteArray("}\r\n\0", 4)));
    }

    void eachCallGivesItsOwnStream()
    {
        const auto first = LoadContentResource(1001);
        const auto second = LoadContentResource(1001);
        QVERIFY(first && second);
        QVERIFY(first.get() != second.get());
        QCOMPARE(first->Memory(), second->Memory());
        // Reading one does not move the other.
        char buffer[16];
        first->ReadBuffer(buffer, sizeof buffer);
        QCOMPARE(second->Position(), 0);
    }

    void lesson35CarriesLesson1()
    {
        QCOMPARE(LoadContentResource(1035)->Memory(), LoadContentResource(1001)->Memory());
    }

    void missingDocument_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("task-set base") << 1100;
        QTest::newRow("commentary base") << 2000;
        QTest::newRow("past the commentaries") << 2028;
        QTest::newRow("past the lessons") << 1043;
        QTest::newRow("highest number") << 65535;
        QTest::newRow("zero") << 0;
    }
    void missingDocument()
    {
        QFETCH(int, number);
        MessageBoxRecorder recorder;
        QVERIFY(!LoadContentResource(number));
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].text, QString("Nie można przeprowadzić operacji. Taki zasób nie istnieje!"));
        QCOMPARE(recorder.boxes[0].caption, QString("BŁĄD!"));
        QCOMPARE(recorder.boxes[0].flags, MB_OK | MB_ICONERROR);
        // No state survives: the next request asks again.
        QVERIFY(!LoadContentResource(number));
        QCOMPARE(recorder.boxes.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestContentLoader)
#include "tst_content_loader.moc"
