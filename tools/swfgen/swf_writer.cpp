#include "swf_writer.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Swf {

void BitWriter::WriteUB(quint32 value, int bits)
{
    for (int i = bits - 1; i >= 0; --i) {
        m_partial = quint8(m_partial << 1 | ((value >> i) & 1));
        if (++m_used == 8) {
            m_bytes.append(char(m_partial));
            m_partial = 0;
            m_used = 0;
        }
    }
}

void BitWriter::WriteSB(qint32 value, int bits)
{
    WriteUB(quint32(value), bits);
}

void BitWriter::Align()
{
    if (m_used)
        WriteUB(0, 8 - m_used);
}

void BitWriter::WriteU8(quint8 value)
{
    Align();
    m_bytes.append(char(value));
}

void BitWriter::WriteU16(quint16 value)
{
    WriteU8(quint8(value));
    WriteU8(quint8(value >> 8));
}

void BitWriter::WriteU32(quint32 value)
{
    WriteU16(quint16(value));
    WriteU16(quint16(value >> 16));
}

QByteArray BitWriter::Bytes()
{
    Align();
    return m_bytes;
}

int UnsignedBits(quint64 value)
{
    int bits = 0;
    for (; value; value >>= 1)
        ++bits;
    return bits;
}

int SignedBits(qint64 value)
{
    if (value == 0)
        return 0;
    return UnsignedBits(quint64(value < 0 ? ~value : value)) + 1;
}

namespace {

int MaxSignedBits(std::initializer_list<qint64> values)
{
    int bits = 0;
    for (qint64 value : values)
        bits = std::max(bits, SignedBits(value));
    return bits;
}

void WriteColor(BitWriter &bits, const Color &color, bool alpha)
{
    bits.WriteU8(color.red);
    bits.WriteU8(color.green);
    bits.WriteU8(color.blue);
    if (alpha)
        bits.WriteU8(color.alpha);
}

void WriteStyleCount(BitWriter &bits, qsizetype count, int version)
{
    if (count < 255 || version == 1) {
        bits.WriteU8(quint8(count));
    } else {
        bits.WriteU8(255);
        bits.WriteU16(quint16(count));
    }
}

void WriteStraight(BitWriter &bits, qint32 dx, qint32 dy)
{
    bits.WriteUB(1, 1); // edge
    bits.WriteUB(1, 1); // straight
    const int n = std::max(2, MaxSignedBits({dx, dy}));
    if (n > 17)
        throw std::range_error("an edge too long for an edge record");
    bits.WriteUB(quint32(n - 2), 4);
    if (dx && dy) {
        bits.WriteUB(1, 1);
        bits.WriteSB(dx, n);
        bits.WriteSB(dy, n);
    } else {
        bits.WriteUB(0, 1);
        bits.WriteUB(dx ? 0 : 1, 1); // 1: vertical
        bits.WriteSB(dx ? dx : dy, n);
    }
}

void WriteCurved(BitWriter &bits, qint32 cdx, qint32 cdy, qint32 adx, qint32 ady)
{
    bits.WriteUB(1, 1);
    bits.WriteUB(0, 1);
    const int n = std::max(2, MaxSignedBits({cdx, cdy, adx, ady}));
    if (n > 17)
        throw std::range_error("an edge too long for an edge record");
    bits.WriteUB(quint32(n - 2), 4);
    bits.WriteSB(cdx, n);
    bits.WriteSB(cdy, n);
    bits.WriteSB(adx, n);
    bits.WriteSB(ady, n);
}

// A style-change record; fields of a kind the shape has no styles of are left out.
void WriteStyleChange(BitWriter &bits, const QPoint *moveTo, const int *fills, const int *line, int fillBits,
                      int lineBits)
{
    const bool setFills = fills && fillBits;
    const bool setLine = line && lineBits;
    bits.WriteUB(0, 1);       // not an edge
    bits.WriteUB(0, 1);       // no new styles
    bits.WriteUB(setLine, 1);
    bits.WriteUB(setFills, 1); // fill style 1
    bits.WriteUB(setFills, 1); // fill style 0
    bits.WriteUB(moveTo != nullptr, 1);
    if (moveTo) {
        const int n = std::max(1, MaxSignedBits({moveTo->x(), moveTo->y()}));
        bits.WriteUB(quint32(n), 5);
        bits.WriteSB(moveTo->x(), n);
        bits.WriteSB(moveTo->y(), n);
    }
    if (setFills) {
        bits.WriteUB(quint32(fills[0]), fillBits);
        bits.WriteUB(quint32(fills[1]), fillBits);
    }
    if (setLine)
        bits.WriteUB(quint32(*line), lineBits);
}

} // namespace

void WriteRect(BitWriter &bits, const Rect &rect)
{
    const int n = std::max(1, MaxSignedBits({rect.xMin, rect.xMax, rect.yMin, rect.yMax}));
    bits.WriteUB(quint32(n), 5);
    bits.WriteSB(rect.xMin, n);
    bits.WriteSB(rect.xMax, n);
    bits.WriteSB(rect.yMin, n);
    bits.WriteSB(rect.yMax, n);
    bits.Align();
}

void WriteMatrix(BitWriter &bits, const Matrix &m)
{
    const bool hasScale = m.scaleX != 65536 || m.scaleY != 65536;
    bits.WriteUB(hasScale, 1);
    if (hasScale) {
        const int n = MaxSignedBits({m.scaleX, m.scaleY});
        bits.WriteUB(quint32(n), 5);
        bits.WriteSB(m.scaleX, n);
        bits.WriteSB(m.scaleY, n);
    }
    const bool hasRotate = m.skew0 || m.skew1;
    bits.WriteUB(hasRotate, 1);
    if (hasRotate) {
        const int n = MaxSignedBits({m.skew0, m.skew1});
        bits.WriteUB(quint32(n), 5);
        bits.WriteSB(m.skew0, n);
        bits.WriteSB(m.skew1, n);
    }
    const int n = MaxSignedBits({m.translateX, m.translateY});
    bits.WriteUB(quint32(n), 5);
    bits.WriteSB(m.translateX, n);
    bits.WriteSB(m.translateY, n);
    bits.Align();
}

void WriteColorTransform(BitWriter &bits, const ColorTransform &t)
{
    const int n = MaxSignedBits({t.red, t.green, t.blue, t.alpha});
    bits.WriteUB(0, 1); // no addition terms
    bits.WriteUB(1, 1);
    bits.WriteUB(quint32(n), 4);
    bits.WriteSB(t.red, n);
    bits.WriteSB(t.green, n);
    bits.WriteSB(t.blue, n);
    bits.WriteSB(t.alpha, n);
    bits.Align();
}

Rect Bounds(const Shape &shape)
{
    int xMin = INT_MAX, xMax = INT_MIN, yMin = INT_MAX, yMax = INT_MIN;
    const auto add = [&](QPoint p, int margin) {
        xMin = std::min(xMin, p.x() - margin);
        xMax = std::max(xMax, p.x() + margin);
        yMin = std::min(yMin, p.y() - margin);
        yMax = std::max(yMax, p.y() + margin);
    };
    for (const Contour &contour : shape.contours) {
        const int margin = contour.line ? (shape.lines[contour.line - 1].width + 1) / 2 : 0;
        add(contour.start, margin);
        for (const Edge &edge : contour.edges) {
            if (edge.curved)
                add(edge.control, margin);
            add(edge.anchor, margin);
        }
    }
    if (xMin > xMax)
        return {};
    return {xMin, xMax, yMin, yMax};
}

QByteArray DefineShapeTag(quint16 id, const Shape &shape)
{
    bool translucent = false;
    for (const FillStyle &fill : shape.fills) {
        translucent |= fill.kind == FillStyle::kSolid && fill.color.alpha != 255;
        for (const GradientStop &stop : fill.stops)
            translucent |= stop.color.alpha != 255;
    }
    for (const LineStyle &line : shape.lines)
        translucent |= line.color.alpha != 255;
    const bool manyStyles = shape.fills.size() >= 255 || shape.lines.size() >= 255;
    const int version = translucent ? 3 : manyStyles ? 2 : 1;

    BitWriter bits;
    bits.WriteU16(id);
    WriteRect(bits, Bounds(shape));
    WriteStyleCount(bits, shape.fills.size(), version);
    for (const FillStyle &fill : shape.fills) {
        bits.WriteU8(quint8(fill.kind));
        if (fill.kind == FillStyle::kSolid) {
            WriteColor(bits, fill.color, version == 3);
            continue;
        }
        WriteMatrix(bits, fill.matrix);
        bits.WriteUB(0, 2); // pad
        bits.WriteUB(0, 2); // interpolated in RGB
        bits.WriteUB(quint32(fill.stops.size()), 4);
        for (const GradientStop &stop : fill.stops) {
            bits.WriteU8(stop.ratio);
            WriteColor(bits, stop.color, version == 3);
        }
    }
    WriteStyleCount(bits, shape.lines.size(), version);
    for (const LineStyle &line : shape.lines) {
        bits.WriteU16(line.width);
        WriteColor(bits, line.color, version == 3);
    }
    const int fillBits = UnsignedBits(quint64(shape.fills.size()));
    const int lineBits = UnsignedBits(quint64(shape.lines.size()));
    bits.WriteUB(quint32(fillBits), 4);
    bits.WriteUB(quint32(lineBits), 4);

    for (const Contour &contour : shape.contours) {
        const int fills[2] = {contour.fill0, contour.fill1};
        WriteStyleChange(bits, &contour.start, fills, &contour.line, fillBits, lineBits);
        QPoint at = contour.start;
        bool lifted = false;
        for (const Edge &edge : contour.edges) {
            if (contour.line && lifted != !edge.stroked) {
                lifted = !edge.stroked;
                const int line = lifted ? 0 : contour.line;
                WriteStyleChange(bits, nullptr, nullptr, &line, fillBits, lineBits);
            }
            if (edge.curved) {
                WriteCurved(bits, edge.control.x() - at.x(), edge.control.y() - at.y(),
                            edge.anchor.x() - edge.control.x(), edge.anchor.y() - edge.control.y());
            } else if (edge.anchor != at) {
                WriteStraight(bits, edge.anchor.x() - at.x(), edge.anchor.y() - at.y());
            }
            at = edge.anchor;
        }
    }
    bits.WriteUB(0, 6); // end of shape
    static const int codes[] = {0, kDefineShape, kDefineShape2, kDefineShape3};
    return Tag(codes[version], bits.Bytes());
}

QByteArray Tag(int code, const QByteArray &body)
{
    BitWriter bits;
    if (body.size() < 0x3f) {
        bits.WriteU16(quint16(code << 6 | body.size()));
    } else {
        bits.WriteU16(quint16(code << 6 | 0x3f));
        bits.WriteU32(quint32(body.size()));
    }
    return bits.Bytes() + body;
}

QByteArray PlaceObjectTag(quint16 depth, int character, const Matrix *matrix, const ColorTransform *transform,
                          bool move)
{
    BitWriter bits;
    bits.WriteU8(quint8((transform ? 0x08 : 0) | (matrix ? 0x04 : 0) | (character > 0 ? 0x02 : 0) | (move ? 1 : 0)));
    bits.WriteU16(depth);
    if (character > 0)
        bits.WriteU16(quint16(character));
    if (matrix)
        WriteMatrix(bits, *matrix);
    if (transform)
        WriteColorTransform(bits, *transform);
    return Tag(kPlaceObject2, bits.Bytes());
}

QByteArray RemoveObjectTag(quint16 depth)
{
    BitWriter bits;
    bits.WriteU16(depth);
    return Tag(kRemoveObject2, bits.Bytes());
}

QByteArray File(quint8 version, const Rect &frame, double rate, quint16 frameCount, const QByteArray &tags)
{
    BitWriter header;
    WriteRect(header, frame);
    header.WriteU16(quint16(std::clamp(qRound(rate * 256), 1, 65535)));
    header.WriteU16(frameCount);
    const QByteArray rest = header.Bytes() + tags;

    BitWriter start;
    start.WriteU8('F');
    start.WriteU8('W');
    start.WriteU8('S');
    start.WriteU8(version);
    start.WriteU32(quint32(8 + rest.size()));
    return start.Bytes() + rest;
}

} // namespace Swf
