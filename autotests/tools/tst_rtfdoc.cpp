#include "rtfdoc/document_compiler.h"

#include <QTest>

class TestRtfDoc : public QObject
{
    Q_OBJECT
private slots:
    void lessonHeaderAndEnd()
    {
        const QByteArray rtf = RtfDoc::Compile(QStringLiteral("= Tytuł\n\nTreść."), RtfDoc::Kind::Lesson);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        QVERIFY(rtf.contains("\\fcharset238"));
        QVERIFY(rtf.contains("\\lang1045"));
        QVERIFY(rtf.contains("{\\colortbl ;\\red192\\green5\\blue5;}"));
        QVERIFY(rtf.endsWith(QByteArray("}\r\n\0", 4)));
        QCOMPARE(rtf.count('\0'), 1);
        // Every font of the table is Eastern European.
        QCOMPARE(rtf.count("\\fcharset"), rtf.count("\\fcharset238"));
    }

    void commentaryHeader()
    {
        const QByteArray rtf = RtfDoc::Compile(QStringLiteral("Ręce skrzyżowane na piersi."), RtfDoc::Kind::Commentary);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
        QVERIFY(rtf.contains("\\deflang1045"));
        QVERIFY(rtf.contains("\\fcharset238"));
        QVERIFY(!rtf.contains("\\colortbl"));
    }

    void characters_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("polish letters as cp1250 hex") << QStringLiteral("ąęłżĄŚ") << QByteArray("\\'b9\\'ea\\'b3\\'bf\\'a5\\'8c");
        QTest::newRow("en dash") << QStringLiteral("a – b") << QByteArray("a \\endash  b");
        QTest::newRow("closing quote") << QStringLiteral("„tak”") << QByteArray("\\'84tak\\rdblquote ");
        QTest::newRow("apostrophe") << QStringLiteral("rock’n’roll") << QByteArray("rock\\rquote n\\rquote roll");
        QTest::newRow("rtf specials") << QStringLiteral("a\\\\b \\{c\\}") << QByteArray("a\\\\b \\{c\\}");
        QTest::newRow("bold and italic") << QStringLiteral("**mocno** *lekko*") << QByteArray("\\b mocno\\b0  \\i lekko\\i0 ");
        QTest::newRow("dark red") << QStringLiteral("{{ważne}}") << QByteArray("\\cf1 wa\\'bfne\\cf0 ");
        QTest::newRow("escaped asterisk") << QStringLiteral("5 \\* 3") << QByteArray("5 * 3");
    }
    void characters()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, expected);
        const QByteArray rtf = RtfDoc::Compile(source, RtfDoc::Kind::Lesson);
        QVERIFY2(rtf.contains(expected), rtf.constData());
    }

    void blocks()
    {
        const QByteArray rtf = RtfDoc::Compile(QStringLiteral("= T\n== Nagłówek\nakapit\nciąg dalszy\n\n- jeden\n- dwa\n\n1. raz\n> przykład"),
                                               RtfDoc::Kind::Lesson);
        QVERIFY(rtf.contains("\\qc\\keepn\\b"));                 // title
        QVERIFY(rtf.contains("\\keepn\\b\\cf1 Nag"));            // heading
        QVERIFY(rtf.contains("\\qj akapit ci\\'b9g dalszy\\par")); // lines of a block joined
        QVERIFY(rtf.contains("\\'95\\tab jeden\\par\r\n\\pard\\nowidctlpar\\fi-284\\li568\\tx568 \\'95\\tab dwa"));
        QVERIFY(rtf.contains("1.\\tab raz"));
        QVERIFY(rtf.contains("\\li568\\ri284\\i przyk\\'b3ad\\i0"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("line");
        QTest::newRow("character outside cp1250") << QStringLiteral("dobrze\n\nźle: ☺") << 3;
        QTest::newRow("unclosed bold") << QStringLiteral("**bez końca") << 1;
        QTest::newRow("unclosed red") << QStringLiteral("a\n\n{{czerwony") << 3;
        QTest::newRow("empty document") << QStringLiteral("\n\n") << 1;
    }
    void refusals()
    {
        QFETCH(QString, source);
        QFETCH(int, line);
        try {
            RtfDoc::Compile(source, RtfDoc::Kind::Lesson);
            QFAIL("compiled");
        } catch (const SourceError &error) {
            QCOMPARE(error.line, line);
        }
    }

    void commentaryHasNoHeadings()
    {
        QVERIFY_THROWS_EXCEPTION(SourceError, RtfDoc::Compile(QStringLiteral("== Nagłówek"), RtfDoc::Kind::Commentary));
    }
};

QTEST_APPLESS_MAIN(TestRtfDoc)
#include "tst_rtfdoc.moc"
