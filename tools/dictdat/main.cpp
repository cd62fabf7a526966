// Compiles the dictionary's readable source into the dictionary file the
// program reads, and dumps a dictionary file back to source.
//
//   dictdat compile <slownik.txt> <slownik.dat>
//   dictdat dump <slownik.dat>

#include "dictionary_source.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"dump") {
        QFile file(args[2]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(file.errorString()));
            return 1;
        }
        std::fputs(DictionarySource::Dump(file.readAll()).toUtf8().constData(), stdout);
        return 0;
    }
    if (args.size() != 4 || args[1] != u"compile") {
        std::fprintf(stderr, "usage: dictdat compile <slownik.txt> <slownik.dat> | dictdat dump <slownik.dat>\n");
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
    QByteArray bytes;
    try {
        QByteArray record(DictionaryRecord::kSize, '\0');
        for (const DictionaryRecord::Fields &fields : DictionarySource::Parse(source)) {
            DictionaryRecord::Encode(fields, record.data());
            bytes += record;
        }
    } catch (const DictionarySource::Error &error) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(args[2]), error.line, error.what());
        return 1;
    }
    QSaveFile output(args[3]);
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() || !output.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[3]), qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
