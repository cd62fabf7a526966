// Compiles a test's readable source into the test file the program reads,
// and dumps a test file back to source.
//
//   testdat compile <test.txt> <test.dat>
//   testdat dump <test.dat>

#include "test_source.h"

#include "tool_io.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"dump") {
        const std::optional<QByteArray> file = ToolIo::ReadBytes(args[2]);
        if (!file)
            return 1;
        std::fputs(TestSource::Dump(*file).toUtf8().constData(), stdout);
        return 0;
    }
    if (args.size() != 4 || args[1] != u"compile") {
        std::fprintf(stderr, "usage: testdat compile <test.txt> <test.dat> | testdat dump <test.dat>\n");
        return 2;
    }
    const std::optional<QString> source = ToolIo::ReadUtf8(args[2]);
    if (!source)
        return 1;
    QByteArray bytes;
    try {
        for (const TestRecord &fields : TestSource::Parse(*source))
            bytes += TestRecord::Encode(fields);
    } catch (const TestSource::Error &error) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(args[2]), error.line, error.what());
        return 1;
    }
    if (!ToolIo::WriteWhole(args[3], bytes))
        return 1;
    return 0;
}
