#include "document_compiler.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>

// rtfdoc lesson|commentary <source.txt> <output.rtf>
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[1] != u"lesson" && args[1] != u"commentary")) {
        std::fprintf(stderr, "usage: rtfdoc lesson|commentary <source.txt> <output.rtf>\n");
        return 2;
    }
    QFile input(args[2]);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(input.errorString()));
        return 1;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString source = utf8.decode(input.readAll());
    if (utf8.hasError()) {
        std::fprintf(stderr, "%s: not valid UTF-8\n", qPrintable(args[2]));
        return 1;
    }
    QByteArray rtf;
    try {
        rtf = RtfDoc::Compile(source, args[1] == u"lesson" ? RtfDoc::Kind::Lesson : RtfDoc::Kind::Commentary);
    } catch (const RtfDoc::CompileError &error) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(args[2]), error.line, error.what());
        return 1;
    }
    QSaveFile output(args[3]);
    if (!output.open(QIODevice::WriteOnly) || output.write(rtf) != rtf.size() || !output.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[3]), qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
