#include "swfgen/swf_source.h"
#include "swfgen/swf_writer.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(Swf::Matrix)

namespace {

// Reads SWF bit fields back, independently of the writer.
class BitReader
{
public:
    BitReader(const QByteArray &bytes, qsizetype at = 0)
        : m_bytes(bytes)
        , m_at(at)
    {
    }
    quint32 UB(int bits)
    {
        quint32 value = 0;
        for (int i = 0; i < bits; ++i) {
            if (m_at >= m_bytes.size())
                throw std::out_of_range("read past the end");
            value = value << 1 | ((quint8(m_bytes[m_at]) >> (7 - m_bit)) & 1);
            if (++m_bit == 8) {
                m_bit = 0;
                ++m_at;
            }
        }
        return value;
    }
    qint32 SB(int bits)
    {
        const quint32 value = UB(bits);
        return bits && (value >> (bits - 1)) ? qint32(value | (~0u << (bits - 1))) : qint32(value);
    }
    void Align()
    {
        if (m_bit) {
            m_bit = 0;
            ++m_at;
        }
    }
    quint32 U8() { return (Align(), UB(8)); }
    quint32 U16() { return U8() | U8() << 8; }
    quint32 U32() { return U16() | U16() << 16; }
    qsizetype At() const { return m_at; }

    QList<qint32> Rect()
    {
        const int n = int(UB(5));
        QList<qint32> values{SB(n), SB(n), SB(n), SB(n)};
        Align();
        return values;
    }
    Swf::Matrix Matrix()
    {
        Swf::Matrix m;
        if (UB(1)) {
            const int n = int(UB(5));
            m.scaleX = SB(n);
            m.scaleY = SB(n);
        }
        if (UB(1)) {
            const int n = int(UB(5));
            m.skew0 = SB(n);
            m.skew1 = SB(n);
        }
        const int n = int(UB(5));
        m.translateX = SB(n);
        m.translateY = SB(n);
        Align();
        return m;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_at;
    int m_bit = 0;
};

struct Tag {
    int code;
    QByteArray body;
    bool longHeader;
};

// The tags from after the header to End, which must close the file exactly.
QList<Tag> Walk(const QByteArray &file, qsizetype start)
{
    QList<Tag> tags;
    BitReader reader(file, start);
    for (;;) {
        const quint32 header = reader.U16();
        const int code = int(header >> 6);
        quint32 length = header & 0x3f;
        const bool longHeader = length == 0x3f;
        if (longHeader)
            length = reader.U32();
        if (reader.At() + length > file.size())
            throw std::out_of_range("a tag runs past the end");
        tags.append({code, file.mid(reader.At(), length), longHeader});
        for (quint32 i = 0; i < length; ++i)
            reader.U8();
        if (code == Swf::kEnd) {
            if (reader.At() != file.size())
                throw std::out_of_range("bytes after End");
            return tags;
        }
    }
}

struct Header {
    QByteArray signature;
    int version = 0;
    quint32 length = 0;
    QList<qint32> frame;
    quint32 rate = 0; // 8.8 fixed
    quint32 frameCount = 0;
    qsizetype tagsStart = 0;
};

Header ReadHeader(const QByteArray &file)
{
    BitReader reader(file);
    Header header;
    header.signature = file.left(3);
    for (int i = 0; i < 3; ++i)
        reader.U8();
    header.version = int(reader.U8());
    header.length = reader.U32();
    header.frame = reader.Rect();
    header.rate = reader.U16();
    header.frameCount = reader.U16();
    header.tagsStart = reader.At();
    return header;
}

// Depth 1's matrix in each frame, or nothing where the depth is empty.
QList<std::optional<Swf::Matrix>> Track(const QList<Tag> &tags)
{
    QList<std::optional<Swf::Matrix>> frames;
    std::optional<Swf::Matrix> current;
    for (const Tag &tag : tags) {
        BitReader reader(tag.body);
        if (tag.code == Swf::kPlaceObject2) {
            const quint32 flags = reader.U8();
            if (reader.U16() != 1)
                continue;
            if (flags & 0x02)
                reader.U16();
            if (!(flags & 0x01))
                current = Swf::Matrix{};
            if (flags & 0x04)
                current = reader.Matrix();
        } else if (tag.code == Swf::kRemoveObject2 && reader.U16() == 1) {
            current.reset();
        } else if (tag.code == Swf::kShowFrame) {
            frames.append(current);
        }
    }
    return frames;
}

// A shape tag's records as text: "move x,y fills a/b line c", then per edge
// "h x,y" (horizontal), "v x,y" (vertical), "g x,y" (general) or
// "q cx,cy x,y" (curved), with absolute twips.
QStringList DescribeShape(const Tag &tag)
{
    BitReader reader(tag.body);
    reader.U16();
    reader.Rect();
    const bool alpha = tag.code == Swf::kDefineShape3;
    const int fills = int(reader.U8());
    for (int i = 0; i < fills; ++i) {
        if (reader.U8() != 0)
            throw std::logic_error("only solid fills here");
        for (int c = 0; c < (alpha ? 4 : 3); ++c)
            reader.U8();
    }
    const int lines = int(reader.U8());
    for (int i = 0; i < lines; ++i) {
        reader.U16();
        for (int c = 0; c < (alpha ? 4 : 3); ++c)
            reader.U8();
    }
    const int fillBits = int(reader.UB(4)), lineBits = int(reader.UB(4));
    QStringList out;
    qint32 x = 0, y = 0;
    const auto at = [](qint32 px, qint32 py) { return QStringLiteral("%1,%2").arg(px).arg(py); };
    for (;;) {
        if (!reader.UB(1)) {
            const int flags = int(reader.UB(5));
            if (!flags)
                return out;
            QString change = "style";
            if (flags & 1) {
                const int n = int(reader.UB(5));
                x = reader.SB(n);
                y = reader.SB(n);
                change = "move " + at(x, y);
            }
            if (flags & 2)
                change += QStringLiteral(" fills %1").arg(reader.UB(fillBits));
            if (flags & 4)
                change += QStringLiteral("/%1").arg(reader.UB(fillBits));
            if (flags & 8)
                change += QStringLiteral(" line %1").arg(reader.UB(lineBits));
            out.append(change);
        } else if (reader.UB(1)) {
            const int n = int(reader.UB(4)) + 2;
            QString kind = "g";
            if (reader.UB(1)) {
                x += reader.SB(n);
                y += reader.SB(n);
            } else if (reader.UB(1)) {
                kind = "v";
                y += reader.SB(n);
            } else {
                kind = "h";
                x += reader.SB(n);
            }
            out.append(kind + " " + at(x, y));
        } else {
            const int n = int(reader.UB(4)) + 2;
            const qint32 cx = x + reader.SB(n), cy = y + reader.SB(n);
            x = cx + reader.SB(n);
            y = cy + reader.SB(n);
            out.append("q " + at(cx, cy) + " " + at(x, y));
        }
    }
}

QByteArray Bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

const QString kShapes = QStringLiteral("shape dot\n  fill #c00505\n  line 1 #3a2a2a\n  circle 0 0 5\nend\n");

} // namespace

class TestSwfGen : public QObject
{
    Q_OBJECT
private slots:
    void header_data()
    {
        QTest::addColumn<QString>("movie");
        QTest::addColumn<QList<qint32>>("frame");
        QTest::addColumn<quint32>("rate");
        QTest::addColumn<quint32>("frames");
        QTest::newRow("the eyes' frame") << QString("stage 237 82\nrate 24\nobject o dot\nkey 10\nkey 5 ease\n  o at 3 4\n")
                                         << QList<qint32>{0, 4740, 0, 1640} << 0x1800u << 16u;
        QTest::newRow("fractions") << QString("stage 10.5 3.25\nrate 12.5\nobject o dot\nkey 1\n")
                                   << QList<qint32>{0, 210, 0, 65} << 0x0c80u << 2u;
        QTest::newRow("one frame") << QString("stage 100 100\nobject o dot hide\n")
                                   << QList<qint32>{0, 2000, 0, 2000} << 0x1800u << 1u;
    }
    void header()
    {
        QFETCH(QString, movie);
        QFETCH(QList<qint32>, frame);
        QFETCH(quint32, rate);
        QFETCH(quint32, frames);
        const QByteArray file = SwfSource::Compile(kShapes + movie, "movie.anim");
        const Header header = ReadHeader(file);
        QCOMPARE(header.signature, QByteArray("FWS"));
        QCOMPARE(header.version, 10);
        QCOMPARE(header.length, quint32(file.size()));
        QCOMPARE(header.frame, frame);
        QCOMPARE(header.rate, rate);
        QCOMPARE(header.frameCount, frames);

        const QList<Tag> tags = Walk(file, header.tagsStart);
        static const QList<int> allowed{Swf::kEnd,          Swf::kShowFrame,     Swf::kDefineShape,
                                        Swf::kDefineShape2, Swf::kDefineShape3,  Swf::kSetBackgroundColor,
                                        Swf::kPlaceObject2, Swf::kRemoveObject2, Swf::kFileAttributes};
        int shown = 0;
        for (const Tag &tag : tags) {
            QVERIFY2(allowed.contains(tag.code), qPrintable(QString::number(tag.code)));
            QCOMPARE(tag.longHeader, tag.body.size() >= 0x3f); // short headers wherever they fit
            shown += tag.code == Swf::kShowFrame;
        }
        QCOMPARE(quint32(shown), frames);
        QCOMPARE(tags.first().code, int(Swf::kFileAttributes));
        QCOMPARE(tags[1].code, int(Swf::kSetBackgroundColor));
        QCOMPARE(tags[1].body, Bytes("ffffff"));
        QCOMPARE(tags[2].code, int(Swf::kDefineShape));
        QVERIFY(tags[2].longHeader);
    }

    void rect_data()
    {
        QTest::addColumn<QList<qint32>>("rect");
        QTest::addColumn<QByteArray>("bytes");
        // 5 bits of width, then xMin xMax yMin yMax, zero-padded to a byte
        QTest::newRow("the eyes' frame") << QList<qint32>{0, 4740, 0, 1640} << Bytes("7000094200003340");
        QTest::newRow("empty") << QList<qint32>{0, 0, 0, 0} << Bytes("0800");
        QTest::newRow("negative") << QList<qint32>{-1, 1, -2, 2} << Bytes("1f3900");
        QTest::newRow("wide negative") << QList<qint32>{-400, 4740, -20, 1640} << Bytes("77ce09427fd83340");
    }
    void rect()
    {
        QFETCH(QList<qint32>, rect);
        QFETCH(QByteArray, bytes);
        Swf::BitWriter bits;
        Swf::WriteRect(bits, {rect[0], rect[1], rect[2], rect[3]});
        QCOMPARE(bits.Bytes().toHex(), bytes.toHex());
    }

    void matrix_data()
    {
        QTest::addColumn<Swf::Matrix>("matrix");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("identity") << Swf::Matrix{} << Bytes("00");
        // 0 0 | 01000 | 01100100 11101100
        QTest::newRow("translate") << Swf::Matrix{65536, 0, 0, 65536, 100, -20} << Bytes("10c9d8");
        // 1 10011 scale 2.0, 0.5 | 1 10000 skew 0.25, -0.25 | 01000 translate
        QTest::newRow("scale, rotate, translate")
            << Swf::Matrix{131072, 16384, -16384, 32768, 100, -20} << Bytes("cd000008000c1000300010c9d8");
        QTest::newRow("mirrored") << Swf::Matrix{-65536, 0, 0, 65536, 3300, 920} << Bytes("cb000040000d6720e600");
    }
    void matrix()
    {
        QFETCH(Swf::Matrix, matrix);
        QFETCH(QByteArray, bytes);
        Swf::BitWriter bits;
        Swf::WriteMatrix(bits, matrix);
        QCOMPARE(bits.Bytes().toHex(), bytes.toHex());
        QByteArray written = bits.Bytes();
        QCOMPARE(BitReader(written).Matrix(), matrix);
    }

    void shapeRecords_data()
    {
        QTest::addColumn<QString>("drawing");
        QTest::addColumn<QStringList>("records");
        // clockwise on screen: the fill is on the right, fill style 1
        QTest::newRow("rectangle") << QString("fill #ff0000\nline 1 #000000\nrect 1 2 3 4")
                                   << QStringList{"move 20,40 fills 0/1 line 1", "h 80,40", "v 80,120", "h 20,120",
                                                  "v 20,40"};
        // counter-clockwise: on the left, fill style 0
        QTest::newRow("lines and a curve")
            << QString("fill #ff0000\npath M 0 0 L 0 5 Q 2 8 4 5 L 6.5 -1 Z")
            << QStringList{"move 0,0 fills 1/0", "v 0,100", "q 40,160 80,100", "g 130,-20", "g 0,0"};
        // a filled open path is closed with its line lifted for the closing edge
        QTest::newRow("open, filled and lined")
            << QString("fill #ff0000\nline 2 #000000\npath M 0 0 H 10 V 10")
            << QStringList{"move 0,0 fills 0/1 line 1", "h 200,0", "v 200,200", "style line 0", "g 0,0"};
        QTest::newRow("a line alone") << QString("line 1 #000000\npath M -1 -1 L 1000 -1")
                                      << QStringList{"move -20,-20 line 1", "h 20000,-20"};
        // the field width must cover the last delta too
        QTest::newRow("a curve widest at its end") << QString("line 1 #000000\npath M 0 0 Q 1 0 1 30")
                                                   << QStringList{"move 0,0 line 1", "q 20,0 20,600"};
    }
    void shapeRecords()
    {
        QFETCH(QString, drawing);
        QFETCH(QStringList, records);
        const QByteArray file = SwfSource::Compile("stage 10 10\nshape s\n" + drawing + "\nend\nobject o s\n", "s.anim");
        for (const Tag &tag : Walk(file, ReadHeader(file).tagsStart)) {
            if (tag.code == Swf::kDefineShape) {
                QCOMPARE(DescribeShape(tag), records);
                return;
            }
        }
        QFAIL("no shape");
    }

    void interpolation_data()
    {
        QTest::addColumn<QString>("movie");
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<qint32>("x"); // twips
        QTest::addColumn<qint32>("y");
        QTest::addColumn<qint32>("scaleY"); // 16.16
        const QString linear = "object o dot at 10 20\nkey 4\nkey 10\n  o at 110 -30\nkey 2\n";
        QTest::newRow("linear: before") << linear << 4 << true << 200 << 400 << 65536;
        QTest::newRow("linear: a tenth") << linear << 5 << true << 400 << 300 << 65536;
        QTest::newRow("linear: half") << linear << 9 << true << 1200 << -100 << 65536;
        QTest::newRow("linear: there") << linear << 14 << true << 2200 << -600 << 65536;
        QTest::newRow("linear: held") << linear << 16 << true << 2200 << -600 << 65536;
        // (1 - cos(pi t)) / 2 of 100 px: t = 0.2 gives 9.549 px
        const QString eased = "object o dot\nkey 10 ease\n  o at 100 0\n";
        QTest::newRow("ease: slow start") << eased << 2 << true << 191 << 0 << 65536;
        QTest::newRow("ease: half") << eased << 5 << true << 1000 << 0 << 65536;
        QTest::newRow("ease: slow end") << eased << 8 << true << 1809 << 0 << 65536;
        // the group's pivot (0 10) stays at (50 50) while it squashes to half
        const QString group = "group g at 50 50 pivot 0 10\n  object o dot at 4 0\nend\nkey 2\n  g scale 1 0.5\n";
        QTest::newRow("group: start") << group << 0 << true << 1080 << 800 << 65536;
        QTest::newRow("group: halfway") << group << 1 << true << 1080 << 850 << 49152;
        QTest::newRow("group: squashed") << group << 2 << true << 1080 << 900 << 32768;
        const QString hidden = "object o dot\nkey 3\n  o at 30 0 hide\nkey 1\n  o show\n";
        QTest::newRow("hidden: moving") << hidden << 2 << true << 400 << 0 << 65536;
        QTest::newRow("hidden: gone") << hidden << 3 << false << 0 << 0 << 0;
        QTest::newRow("hidden: back") << hidden << 4 << true << 600 << 0 << 65536;
    }
    void interpolation()
    {
        QFETCH(QString, movie);
        QFETCH(int, frame);
        QFETCH(bool, shown);
        const QByteArray file = SwfSource::Compile(kShapes + "stage 200 100\n" + movie, "movie.anim");
        const QList<std::optional<Swf::Matrix>> frames = Track(Walk(file, ReadHeader(file).tagsStart));
        QCOMPARE(frames.size(), qsizetype(ReadHeader(file).frameCount));
        const std::optional<Swf::Matrix> matrix = frames.value(frame);
        QCOMPARE(matrix.has_value(), shown);
        if (!shown)
            return;
        QFETCH(qint32, x);
        QFETCH(qint32, y);
        QFETCH(qint32, scaleY);
        QCOMPARE(matrix->translateX, x);
        QCOMPARE(matrix->translateY, y);
        QCOMPARE(matrix->scaleY, scaleY);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("included");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        const QString stage = "stage 100 100\n";
        QTest::newRow("unknown statement") << stage + "# a comment\nfram 3\n" << QString() << "main.anim" << 3;
        QTest::newRow("bad colour") << stage + "shape s\n  fill #12345g\n  circle 0 0 1\nend\n" << QString()
                                    << "main.anim" << 3;
        QTest::newRow("shape without end") << stage + "\nshape s\n  fill #123456\n  circle 0 0 1\n" << QString()
                                           << "main.anim" << 3;
        QTest::newRow("path short of a number")
            << stage + "shape s\n  fill #123456\n  path M 0 0 L 5 5 Q 1 2 3\nend\n" << QString() << "main.anim" << 4;
        QTest::newRow("unknown shape") << stage + "object o nothing\n" << QString() << "main.anim" << 2;
        QTest::newRow("unknown object in a key")
            << kShapes + stage + "object o dot\nkey 3\n  o at 1 1\n  p at 2 2\n" << QString() << "main.anim" << 10;
        QTest::newRow("declared after a key")
            << kShapes + stage + "object o dot\nkey 3\nobject p dot\n" << QString() << "main.anim" << 9;
        QTest::newRow("no frames in a key") << kShapes + stage + "object o dot\nkey 0\n" << QString() << "main.anim"
                                            << 8;
        QTest::newRow("in the included file") << stage + "include parts.inc\n"
                                              << "shape s\n  fill #123456\n  ellipse 0 0 -3 2\nend\n"
                                              << "parts.inc" << 3;
        QTest::newRow("missing include") << stage + "\ninclude nowhere.inc\n" << QString() << "main.anim" << 3;
    }
    void refusals()
    {
        QFETCH(QString, main);
        QFETCH(QString, included);
        QFETCH(QString, file);
        QFETCH(int, line);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (!included.isEmpty()) {
            QFile parts(dir.filePath("parts.inc"));
            QVERIFY(parts.open(QIODevice::WriteOnly));
            parts.write(included.toUtf8());
        }
        QFile source(dir.filePath("main.anim"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(main.toUtf8());
        source.close();
        try {
            SwfSource::CompileFile(source.fileName());
            QFAIL("compiled");
        } catch (const SourceError &error) {
            QCOMPARE(QFileInfo(error.file).fileName(), file);
            QCOMPARE(error.line, line);
        }
    }
};

QTEST_APPLESS_MAIN(TestSwfGen)
#include "tst_swfgen.moc"
