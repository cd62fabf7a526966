// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPointF>
#include <QString>

// A line of text as the outlines of its glyphs, read from a font file with
// FreeType, so that a movie can show words without a text renderer.
namespace GlyphOutlines {

struct Segment {
    bool curved = false; // a quadratic curve through control, else a line
    QPointF control, anchor;
};

// A closed contour; a hole lies inside an odd number of other contours of
// its glyph, and its inside is not filled.
struct Contour {
    QPointF start;
    QList<Segment> segments;
    bool hole = false;
};

struct Line {
    QList<Contour> contours;
    double width = 0; // the sum of the advances, in pixels
};

// The text at pixelSize, its baseline starting at the origin, y growing
// downwards. Glyphs whose contours cross each other are merged into
// contours that do not. Throws std::runtime_error for a font that cannot be
// read or a character it lacks.
Line Outline(const QString &fontFile, double pixelSize, const QString &text);

} // namespace GlyphOutlines
