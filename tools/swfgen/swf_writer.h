#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>

// The byte and bit layout of the SWF records swfgen writes: shapes, their
// placement and the file around them. Lengths are in twips (1/20 pixel).
namespace Swf {

enum TagCode {
    kEnd = 0,
    kShowFrame = 1,
    kDefineShape = 2,
    kSetBackgroundColor = 9,
    kDefineShape2 = 22,
    kPlaceObject2 = 26,
    kRemoveObject2 = 28,
    kDefineShape3 = 32,
    kFileAttributes = 69,
};

// Bit fields are packed most significant bit first; whole-byte values are
// little-endian and start on a byte boundary.
class BitWriter
{
public:
    void WriteUB(quint32 value, int bits);
    void WriteSB(qint32 value, int bits);
    void Align();
    void WriteU8(quint8 value);
    void WriteU16(quint16 value);
    void WriteU32(quint32 value);
    // Aligns first.
    QByteArray Bytes();

private:
    QByteArray m_bytes;
    quint8 m_partial = 0;
    int m_used = 0;
};

// How many bits an SB (or UB) field needs for the value; 0 for zero.
int SignedBits(qint64 value);
int UnsignedBits(quint64 value);

struct Rect {
    qint32 xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};
void WriteRect(BitWriter &bits, const Rect &rect);

// x' = scaleX x + skew1 y + translateX, y' = skew0 x + scaleY y + translateY;
// the four factors in 16.16 fixed point.
struct Matrix {
    qint32 scaleX = 65536, skew0 = 0, skew1 = 0, scaleY = 65536;
    qint32 translateX = 0, translateY = 0;
    bool operator==(const Matrix &) const = default;
};
void WriteMatrix(BitWriter &bits, const Matrix &matrix);

// Multiplication terms only, 8.8 fixed point.
struct ColorTransform {
    qint16 red = 256, green = 256, blue = 256, alpha = 256;
    bool operator==(const ColorTransform &) const = default;
    bool IsIdentity() const { return *this == ColorTransform{}; }
};
void WriteColorTransform(BitWriter &bits, const ColorTransform &transform);

struct Color {
    quint8 red = 0, green = 0, blue = 0, alpha = 255;
    bool operator==(const Color &) const = default;
};

struct GradientStop {
    quint8 ratio = 0;
    Color color;
    bool operator==(const GradientStop &) const = default;
};

struct FillStyle {
    enum Kind { kSolid = 0x00, kLinear = 0x10, kRadial = 0x12 } kind = kSolid;
    Color color;
    Matrix matrix; // the gradient square, -16384..16384, into shape space
    QList<GradientStop> stops;
    bool operator==(const FillStyle &) const = default;
};

struct LineStyle {
    quint16 width = 20;
    Color color;
    bool operator==(const LineStyle &) const = default;
};

struct Edge {
    bool curved = false;
    QPoint control; // curves only
    QPoint anchor;
    bool stroked = true; // false: the contour's line is lifted for this edge
};

// One run of edges from a move-to; style indices count from 1, 0 is none.
struct Contour {
    QPoint start;
    QList<Edge> edges;
    int fill0 = 0, fill1 = 0, line = 0;
};

struct Shape {
    QList<FillStyle> fills;
    QList<LineStyle> lines;
    QList<Contour> contours;
};

// A DefineShape tag, or DefineShape3 when a colour is not opaque.
QByteArray DefineShapeTag(quint16 id, const Shape &shape);
Rect Bounds(const Shape &shape);

QByteArray Tag(int code, const QByteArray &body);
QByteArray PlaceObjectTag(quint16 depth, int character, const Matrix *matrix,
                          const ColorTransform *transform, bool move);
QByteArray RemoveObjectTag(quint16 depth);

// The uncompressed file: header, then the tags, which must end with End.
QByteArray File(quint8 version, const Rect &frame, double rate, quint16 frameCount, const QByteArray &tags);

} // namespace Swf
