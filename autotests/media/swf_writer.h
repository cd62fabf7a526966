#pragma once

// Writes small SWF movies for the tests: just enough of the format to build
// each fixture on the spot, including broken ones.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QTransform>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace SwfWriter {

// Twips from pixels.
constexpr int Tw(int pixels)
{
    return pixels * 20;
}

enum Tag : int {
    End = 0,
    ShowFrame = 1,
    DefineShape = 2,
    PlaceObject = 4,
    RemoveObject = 5,
    SetBackgroundColor = 9,
    DefineShape2 = 22,
    PlaceObject2 = 26,
    RemoveObject2 = 28,
    DefineShape3 = 32,
    DefineSprite = 39,
    FileAttributes = 69,
    PlaceObject3 = 70,
    DefineShape4 = 83,
};

class BitWriter
{
public:
    void Bits(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            Bit((value >> i) & 1u);
    }
    void SignedBits(qint64 value, int count) { Bits(quint32(quint64(value) & ((quint64(1) << count) - 1)), count); }
    void Align() { m_bit = 0; }
    void U8(int value)
    {
        Align();
        m_bytes.append(char(value & 0xFF));
    }
    void U16(int value)
    {
        U8(value);
        U8(value >> 8);
    }
    void U32(quint32 value)
    {
        U16(int(value & 0xFFFF));
        U16(int(value >> 16));
    }
    void Append(const QByteArray &bytes)
    {
        Align();
        m_bytes.append(bytes);
    }
    void Rgb(const QColor &color)
    {
        U8(color.red());
        U8(color.green());
        U8(color.blue());
    }
    void Rgba(const QColor &color)
    {
        Rgb(color);
        U8(color.alpha());
    }
    const QByteArray &Bytes() const { return m_bytes; }

    // The width a signed bit field needs for all the values.
    static int SignedWidth(std::initializer_list<qint64> values)
    {
        int width = 1;
        for (qint64 value : values) {
            while (value < -(qint64(1) << (width - 1)) || value >= (qint64(1) << (width - 1)))
                ++width;
        }
        return width;
    }
    static int UnsignedWidth(quint32 value)
    {
        int width = 0;
        while (width < 32 && (value >> width) != 0)
            ++width;
        return width;
    }

private:
    void Bit(bool on)
    {
        if (m_bit == 0)
            m_bytes.append('\0');
        if (on)
            m_bytes[m_bytes.size() - 1] = char(uchar(m_bytes.back()) | (0x80 >> m_bit));
        m_bit = (m_bit + 1) % 8;
    }

    QByteArray m_bytes;
    int m_bit = 0;
};

inline void WriteRect(BitWriter &out, const QRect &twips)
{
    const qint64 x0 = twips.left(), x1 = qint64(twips.left()) + twips.width();
    const qint64 y0 = twips.top(), y1 = qint64(twips.top()) + twips.height();
    const int width = BitWriter::SignedWidth({x0, x1, y0, y1});
    out.Align();
    out.Bits(quint32(width), 5);
    out.SignedBits(x0, width);
    out.SignedBits(x1, width);
    out.SignedBits(y0, width);
    out.SignedBits(y1, width);
}

inline void WriteMatrix(BitWriter &out, const QTransform &matrix)
{
    out.Align();
    const auto fixed = [](qreal value) { return qint64(std::llround(value * 65536)); };
    if (matrix.m11() != 1 || matrix.m22() != 1) {
        const qint64 sx = fixed(matrix.m11()), sy = fixed(matrix.m22());
        const int width = BitWriter::SignedWidth({sx, sy});
        out.Bits(1, 1);
        out.Bits(quint32(width), 5);
        out.SignedBits(sx, width);
        out.SignedBits(sy, width);
    } else {
        out.Bits(0, 1);
    }
    if (matrix.m12() != 0 || matrix.m21() != 0) {
        const qint64 r0 = fixed(matrix.m12()), r1 = fixed(matrix.m21());
        const int width = BitWriter::SignedWidth({r0, r1});
        out.Bits(1, 1);
        out.Bits(quint32(width), 5);
        out.SignedBits(r0, width);
        out.SignedBits(r1, width);
    } else {
        out.Bits(0, 1);
    }
    const qint64 tx = std::llround(matrix.dx()), ty = std::llround(matrix.dy());
    const int width = tx == 0 && ty == 0 ? 0 : BitWriter::SignedWidth({tx, ty});
    out.Bits(quint32(width), 5);
    out.SignedBits(tx, width);
    out.SignedBits(ty, width);
}

struct ColorTransform
{
    std::array<int, 4> mul{256, 256, 256, 256};
    std::array<int, 4> add{0, 0, 0, 0};
};

inline void WriteColorTransform(BitWriter &out, const ColorTransform &cx, bool withAlpha)
{
    const int channels = withAlpha ? 4 : 3;
    int width = 1;
    for (int i = 0; i < channels; ++i)
        width = std::max({width, BitWriter::SignedWidth({cx.mul[i], cx.add[i]})});
    out.Align();
    out.Bits(1, 1);  // add terms
    out.Bits(1, 1);  // multiply terms
    out.Bits(quint32(width), 4);
    for (int i = 0; i < channels; ++i)
        out.SignedBits(cx.mul[i], width);
    for (int i = 0; i < channels; ++i)
        out.SignedBits(cx.add[i], width);
}

inline QByteArray MakeTag(int code, const QByteArray &body, bool longHeader = false)
{
    BitWriter out;
    if (longHeader || body.size() >= 0x3F) {
        out.U16((code << 6) | 0x3F);
        out.U32(quint32(body.size()));
    } else {
        out.U16((code << 6) | int(body.size()));
    }
    out.Append(body);
    return out.Bytes();
}

inline QByteArray ShowFrameTag()
{
    return MakeTag(ShowFrame, {});
}

inline QByteArray EndTag()
{
    return MakeTag(End, {});
}

inline QByteArray BackgroundTag(const QColor &color)
{
    BitWriter out;
    out.Rgb(color);
    return MakeTag(SetBackgroundColor, out.Bytes());
}

struct Fill
{
    enum Kind { Solid, Linear, Radial, Bitmap } kind = Solid;
    QColor color;
    QTransform matrix;
    QList<QPair<int, QColor>> stops;
};

inline Fill SolidFill(const QColor &color)
{
    return {Fill::Solid, color, {}, {}};
}

// A gradient laid over the rectangle (twips), along x for a linear one.
inline Fill GradientFill(Fill::Kind kind, const QRect &over, QList<QPair<int, QColor>> stops)
{
    const QPointF centre = QRectF(over).center();
    QTransform matrix(over.width() / 32768.0, 0, 0, over.height() / 32768.0, centre.x(), centre.y());
    return {kind, {}, matrix, std::move(stops)};
}

struct Line
{
    int width = 20;
    QColor color;
};

// Shape records, with the styles they start with.
class ShapeWriter
{
public:
    ShapeWriter(int version, const QList<Fill> &fills, const QList<Line> &lines = {}) : m_version(version)
    {
        WriteStyles(fills, lines);
    }

    // A style change; -1 leaves a style as it was.
    ShapeWriter &Change(std::optional<QPoint> moveTo, int fill0 = -1, int fill1 = -1, int line = -1)
    {
        m_out.Bits(0, 1);
        m_out.Bits(0, 1);  // no new styles
        m_out.Bits(line >= 0, 1);
        m_out.Bits(fill1 >= 0, 1);
        m_out.Bits(fill0 >= 0, 1);
        m_out.Bits(moveTo.has_value(), 1);
        WriteChangeFields(moveTo, fill0, fill1, line);
        if (moveTo)
            m_pen = *moveTo;
        return *this;
    }

    ShapeWriter &NewStyles(const QList<Fill> &fills, const QList<Line> &lines, std::optional<QPoint> moveTo,
                           int fill0 = -1, int fill1 = -1, int line = -1)
    {
        m_out.Bits(0, 1);
        m_out.Bits(1, 1);
        m_out.Bits(line >= 0, 1);
        m_out.Bits(fill1 >= 0, 1);
        m_out.Bits(fill0 >= 0, 1);
        m_out.Bits(moveTo.has_value(), 1);
        WriteChangeFields(moveTo, fill0, fill1, line);
        if (moveTo)
            m_pen = *moveTo;
        WriteStyles(fills, lines);
        return *this;
    }

    ShapeWriter &LineBy(int dx, int dy)
    {
        const int width = std::max(2, BitWriter::SignedWidth({dx, dy}));
        m_out.Bits(1, 1);
        m_out.Bits(1, 1);
        m_out.Bits(quint32(width - 2), 4);
        m_out.Bits(1, 1);  // general line
        m_out.SignedBits(dx, width);
        m_out.SignedBits(dy, width);
        m_pen += QPoint(dx, dy);
        return *this;
    }

    ShapeWriter &LineTo(QPoint to) { return LineBy(to.x() - m_pen.x(), to.y() - m_pen.y()); }

    ShapeWriter &CurveTo(QPoint control, QPoint to)
    {
        const QPoint c = control - m_pen, a = to - control;
        const int width = std::max(2, BitWriter::SignedWidth({c.x(), c.y(), a.x(), a.y()}));
        m_out.Bits(1, 1);
        m_out.Bits(0, 1);
        m_out.Bits(quint32(width - 2), 4);
        m_out.SignedBits(c.x(), width);
        m_out.SignedBits(c.y(), width);
        m_out.SignedBits(a.x(), width);
        m_out.SignedBits(a.y(), width);
        m_pen = to;
        return *this;
    }

    // Clockwise on the screen: right along the top first.
    ShapeWriter &Rectangle(const QRect &twips, int fill0, int fill1, int line = -1)
    {
        const int right = twips.left() + twips.width(), bottom = twips.top() + twips.height();
        Change(twips.topLeft(), fill0, fill1, line);
        LineTo({right, twips.top()});
        LineTo({right, bottom});
        LineTo({twips.left(), bottom});
        return LineTo(twips.topLeft());
    }

    // Eight quadratic curves, clockwise on the screen unless told otherwise.
    ShapeWriter &Ellipse(QPoint centre, int rx, int ry, int fill0, int fill1, int line = -1, bool clockwise = true)
    {
        const double step = (clockwise ? 1 : -1) * M_PI / 4;
        const double reach = 1 / std::cos(M_PI / 8);
        const auto at = [&](double angle, double scale) {
            return QPoint(centre.x() + int(std::lround(rx * scale * std::cos(angle))),
                          centre.y() + int(std::lround(ry * scale * std::sin(angle))));
        };
        Change(at(0, 1), fill0, fill1, line);
        for (int i = 1; i <= 8; ++i)
            CurveTo(at(step * (i - 0.5), reach), i == 8 ? at(0, 1) : at(step * i, 1));
        return *this;
    }

    QByteArray Finish()
    {
        m_out.Bits(0, 6);
        m_out.Align();
        return m_out.Bytes();
    }

private:
    void WriteChangeFields(std::optional<QPoint> moveTo, int fill0, int fill1, int line)
    {
        if (moveTo) {
            const int width = BitWriter::SignedWidth({moveTo->x(), moveTo->y()});
            m_out.Bits(quint32(width), 5);
            m_out.SignedBits(moveTo->x(), width);
            m_out.SignedBits(moveTo->y(), width);
        }
        if (fill0 >= 0)
            m_out.Bits(quint32(fill0), m_fillBits);
        if (fill1 >= 0)
            m_out.Bits(quint32(fill1), m_fillBits);
        if (line >= 0)
            m_out.Bits(quint32(line), m_lineBits);
    }

    void WriteColor(const QColor &color)
    {
        if (m_version >= 3)
            m_out.Rgba(color);
        else
            m_out.Rgb(color);
    }

    void WriteCount(int count)
    {
        if (count >= 0xFF) {
            m_out.U8(0xFF);
            m_out.U16(count);
        } else {
            m_out.U8(count);
        }
    }

    void WriteStyles(const QList<Fill> &fills, const QList<Line> &lines)
    {
        WriteCount(int(fills.size()));
        for (const Fill &fill : fills) {
            switch (fill.kind) {
            case Fill::Solid:
                m_out.U8(0x00);
                WriteColor(fill.color);
                break;
            case Fill::Linear:
            case Fill::Radial:
                m_out.U8(fill.kind == Fill::Linear ? 0x10 : 0x12);
                WriteMatrix(m_out, fill.matrix);
                m_out.U8(int(fill.stops.size()));
                for (const auto &stop : fill.stops) {
                    m_out.U8(stop.first);
                    WriteColor(stop.second);
                }
                break;
            case Fill::Bitmap:
                m_out.U8(0x41);
                m_out.U16(1);
                WriteMatrix(m_out, fill.matrix);
                break;
            }
        }
        WriteCount(int(lines.size()));
        for (const Line &line : lines) {
            m_out.U16(line.width);
            if (m_version >= 4) {
                m_out.U8(0);  // round caps and joins, a colour rather than a fill
                m_out.U8(0);
            }
            WriteColor(line.color);
        }
        m_fillBits = BitWriter::UnsignedWidth(quint32(fills.size()));
        m_lineBits = BitWriter::UnsignedWidth(quint32(lines.size()));
        m_out.Bits(quint32(m_fillBits), 4);
        m_out.Bits(quint32(m_lineBits), 4);
    }

    int m_version;
    BitWriter m_out;
    int m_fillBits = 0;
    int m_lineBits = 0;
    QPoint m_pen;
};

// Of the fourth kind, a shape may ask for the winding fill rule.
inline QByteArray DefineShapeTag(int version, int id, const QRect &bounds, ShapeWriter &shape, bool winding = false)
{
    BitWriter out;
    out.U16(id);
    WriteRect(out, bounds);
    if (version >= 4) {
        WriteRect(out, bounds);
        out.U8(winding ? 0x04 : 0);
    }
    out.Append(shape.Finish());
    const int code = version == 1 ? DefineShape : version == 2 ? DefineShape2 : version == 3 ? DefineShape3 : DefineShape4;
    return MakeTag(code, out.Bytes());
}

// A shape of one solid rectangle.
inline QByteArray RectangleShapeTag(int id, const QRect &twips, const QColor &color, int version = 3)
{
    ShapeWriter shape(version, {SolidFill(color)});
    shape.Rectangle(twips, -1, 1);
    return DefineShapeTag(version, id, twips, shape);
}

struct Place
{
    int depth = 1;
    std::optional<int> character;
    std::optional<QTransform> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<int> clipDepth;
    bool move = false;
};

inline QByteArray PlaceObject2Tag(const Place &place)
{
    BitWriter out;
    int flags = 0;
    flags |= place.move ? 0x01 : 0;
    flags |= place.character ? 0x02 : 0;
    flags |= place.matrix ? 0x04 : 0;
    flags |= place.colorTransform ? 0x08 : 0;
    flags |= place.clipDepth ? 0x40 : 0;
    out.U8(flags);
    out.U16(place.depth);
    if (place.character)
        out.U16(*place.character);
    if (place.matrix)
        WriteMatrix(out, *place.matrix);
    if (place.colorTransform)
        WriteColorTransform(out, *place.colorTransform, true);
    if (place.clipDepth)
        out.U16(*place.clipDepth);
    return MakeTag(PlaceObject2, out.Bytes());
}

inline QByteArray PlaceTag(int character, int depth, const QTransform &matrix = {})
{
    return PlaceObject2Tag({depth, character, matrix, {}, {}, false});
}

inline QByteArray PlaceObjectTag(int character, int depth, const QTransform &matrix,
                                 std::optional<ColorTransform> colorTransform = {})
{
    BitWriter out;
    out.U16(character);
    out.U16(depth);
    WriteMatrix(out, matrix);
    if (colorTransform)
        WriteColorTransform(out, *colorTransform, false);
    return MakeTag(PlaceObject, out.Bytes());
}

inline QByteArray RemoveObjectTag(int character, int depth)
{
    BitWriter out;
    out.U16(character);
    out.U16(depth);
    return MakeTag(RemoveObject, out.Bytes());
}

inline QByteArray RemoveObject2Tag(int depth)
{
    BitWriter out;
    out.U16(depth);
    return MakeTag(RemoveObject2, out.Bytes());
}

inline QByteArray SpriteTag(int id, int frames, const QByteArray &tags)
{
    BitWriter out;
    out.U16(id);
    out.U16(frames);
    out.Append(tags);
    return MakeTag(DefineSprite, out.Bytes());
}

inline QByteArray Deflate(const QByteArray &bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(bytes.constData()),
              uLong(bytes.size()), 9);
    out.truncate(qsizetype(size));
    return out;
}

struct Header
{
    QRect frame = QRect(0, 0, Tw(100), Tw(100));
    int rate = 12 << 8;         // 8.8 fixed point
    int frames = 1;
    int version = 6;
    bool compressed = false;
    std::optional<quint32> declaredLength;  // the right one unless told
};

inline QByteArray Movie(const QByteArray &tags, const Header &header = {})
{
    BitWriter body;
    WriteRect(body, header.frame);
    body.U16(header.rate);
    body.U16(header.frames);
    body.Append(tags);
    BitWriter out;
    out.Append(header.compressed ? "CWS" : "FWS");
    out.U8(header.version);
    out.U32(header.declaredLength.value_or(quint32(8 + body.Bytes().size())));
    out.Append(header.compressed ? Deflate(body.Bytes()) : body.Bytes());
    return out.Bytes();
}

} // namespace SwfWriter
