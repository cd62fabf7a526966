// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testdat/test_source.h"

#include <QTest>

namespace {

const QString kTwo = QStringLiteral(
    "# Test\n"
    "? Pierwsze pytanie,\n"
    "  w dwóch liniach\n"
    "- zła\n"
    "+ dobra: żółw\n"
    "- zła\n"
    "- zła\n"
    "\n"
    "? Drugie\n"
    "+ a\n- b\n- c\n- d\n");

} // namespace

class TestTestDat : public QObject
{
    Q_OBJECT
private slots:
    void compile()
    {
        const auto records = TestSource::Parse(kTwo);
        QCOMPARE(records.size(), 2);
        QCOMPARE(ToUnicode(records[0].Question), QString("Pierwsze pytanie, w dwóch liniach"));
        QCOMPARE(records[0].Answer2, QByteArray("dobra: \xbf\xf3\xb3w"));
        QCOMPARE(records[0].Correct, 2);
        QCOMPARE(records[1].Correct, 1);
        const QByteArray bytes = TestRecord::Encode(records[0]);
        QCOMPARE(bytes.size(), 1304);
        // Zero after each text's NUL.
        QCOMPARE(bytes.mid(records[0].Question.size(), 500 - records[0].Question.size()),
                 QByteArray(500 - records[0].Question.size(), '\0'));
    }

    void dumpRoundTrip()
    {
        QByteArray file;
        for (const auto &record : TestSource::Parse(kTwo))
            file += TestRecord::Encode(record);
        const QString dumped = TestSource::Dump(file);
        QByteArray again;
        for (const auto &record : TestSource::Parse(dumped))
            again += TestRecord::Encode(record);
        QCOMPARE(again, file);
        QVERIFY(dumped.contains("+ dobra: żółw"));
    }

    void dumpTellsWhatTheProgramWouldDo()
    {
        QByteArray file = TestRecord::Encode(TestSource::Parse(kTwo)[0]);
        file[1300] = 7;
        file += "abc";
        const QString dumped = TestSource::Dump(file);
        QVERIFY(dumped.contains("stored as 7"));
        QVERIFY(dumped.contains("3 bytes after the last whole record"));
    }

    void compileAsksForOneRun_data()
    {
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one") << 1 << false;
        QTest::newRow("nine") << 9 << false;
        QTest::newRow("ten") << 10 << true;
        // The eleventh would never be asked.
        QTest::newRow("eleven") << 11 << false;
    }
    void compileAsksForOneRun()
    {
        QFETCH(int, questions);
        QFETCH(bool, accepted);
        QString source;
        for (int i = 1; i <= questions; ++i)
            source += QStringLiteral("? Pytanie %1\n- a\n+ b\n- c\n- d\n").arg(i);
        try {
            const QByteArray file = TestSource::Compile(source);
            QVERIFY(accepted);
            QCOMPARE(file.size(), 13040);
            QCOMPARE(TestRecord::Decode(file.constData() + 9 * TestRecord::kSize).Question, AnsiString("Pytanie 10"));
        } catch (const SourceError &error) {
            QVERIFY2(!accepted, error.what());
            QCOMPARE(error.line, 1);
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("line");
        QTest::newRow("question too long") << "? " + QString(500, u'x') + "\n+ a\n- b\n- c\n- d\n" << 1;
        QTest::newRow("answer too long") << "? q\n+ a\n- " + QString(200, u'y') + "\n- c\n- d\n" << 3;
        QTest::newRow("outside Windows-1250") << QString("? q\n+ a\n- b\n- c ☺\n- d\n") << 4;
        QTest::newRow("three answers") << QString("? q\n+ a\n- b\n- c\n? r\n") << 1;
        QTest::newRow("two right") << QString("? q\n+ a\n+ b\n- c\n- d\n") << 3;
        QTest::newRow("none right") << QString("? q\n- a\n- b\n- c\n- d\n") << 1;
        QTest::newRow("stray line") << QString("? q\n+ a\ntekst\n") << 3;
        QTest::newRow("empty") << QString("# nic\n") << 1;
    }
    void refusals()
    {
        QFETCH(QString, source);
        QFETCH(int, line);
        try {
            TestSource::Parse(source);
            QFAIL("parsed");
        } catch (const SourceError &error) {
            QCOMPARE(error.line, line);
        }
    }
};

QTEST_APPLESS_MAIN(TestTestDat)
#include "tst_testdat.moc"
