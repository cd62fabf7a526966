// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer entry: any bytes through the SWF reader, the player and the
// renderer, as a movie file would go through the control.
#include "media/swf/swf_player.h"
#include "media/swf/swf_reader.h"
#include "media/swf/swf_renderer.h"

#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto movie = Swf::ReadMovie(bytes);
    if (!movie)
        return 0;
    Swf::Player player(movie);
    Swf::RenderOptions options;
    // The last byte picks the drawing options, so that every path is reached.
    const uint8_t pick = size > 0 ? data[size - 1] : 0;
    options.scaleMode = Swf::ScaleMode(pick & 3);
    options.antialias = pick & 4;
    options.paintBackground = pick & 8;
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    for (int frame = 0; frame < 4; ++frame) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Swf::RenderFrame(painter, player, QRectF(image.rect()), options);
        painter.end();
        player.NextFrame(true);
    }
    player.AdvanceClips();
    player.Rewind();
    return 0;
}
