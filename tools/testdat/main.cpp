// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Compiles a test's readable source into the test file the program reads,
// dumps a test file back to source, and checks that the tests cannot be
// passed by a blind rule.
//
//   testdat compile <test.txt> <test.dat>
//   testdat dump <test.dat>
//   testdat check <test.txt>...

#include "answer_balance.h"
#include "test_source.h"
#include "common/record_tool.h"
#include "common/tool_io.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

// The rule scores of the given tests on stdout; refused (exit 1) when a
// rule guesses too many or too few, each fault on stderr.
int Check(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList paths = app.arguments().mid(2);
    QList<AnswerBalance::NamedTest> tests;
    for (const QString &path : paths) {
        const std::optional<QString> source = ToolIo::ReadUtf8(path);
        if (!source)
            return 1;
        try {
            tests.append({QFileInfo(path).fileName(), AnswerBalance::Score(TestSource::Parse(*source))});
        } catch (const SourceError &error) {
            PrintSourceError(error, path);
            return 1;
        }
    }
    std::fputs(AnswerBalance::Report(tests).toUtf8().constData(), stdout);
    const QStringList faults = AnswerBalance::Faults(tests);
    for (const QString &fault : faults)
        std::fprintf(stderr, "testdat: %s\n", qPrintable(fault));
    if (!faults.isEmpty()) {
        std::fprintf(stderr, "testdat: refused: a blind rule must not pass these tests; "
                             "rewrite answers so the right one's length and place vary\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "check") == 0) {
        if (argc < 3) {
            std::fprintf(stderr, "usage: testdat check <test.txt>...\n");
            return 2;
        }
        return Check(argc, argv);
    }
    return RunRecordTool(argc, argv, {"testdat", TestSource::Compile, TestSource::Dump});
}
