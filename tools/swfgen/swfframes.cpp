// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Renders frames of a movie with the program's own player, to look at them:
//
//   swfframes <movie.swf> <out-prefix> <frame|end>... [--scale N]
//
// writes <out-prefix>-<frame>.png for each frame, counted from 0.

#include "media/swf/swf_player.h"
#include "media/swf/swf_reader.h"
#include "media/swf/swf_renderer.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int scale = 1;
    if (const qsizetype at = args.indexOf("--scale"); at >= 0 && at + 1 < args.size()) {
        scale = std::max(1, args[at + 1].toInt());
        args.remove(at, 2);
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: swfframes <movie.swf> <out-prefix> <frame|end>... [--scale N]\n");
        return 2;
    }
    QFile file(args[0]);
    const auto movie = file.open(QIODevice::ReadOnly) ? Swf::ReadMovie(file.readAll()) : nullptr;
    if (!movie) {
        std::fprintf(stderr, "%s: not a movie the player reads\n", qPrintable(args[0]));
        return 1;
    }
    const QRectF stage = movie->frameRect;
    const QSize size(qRound(stage.width() / 20 * scale), qRound(stage.height() / 20 * scale));
    for (const QString &wanted : args.mid(2)) {
        const int frame = wanted == "end" ? movie->FrameCount() - 1 : wanted.toInt();
        Swf::Player player(movie);
        while (player.CurrentFrame() < frame && player.NextFrame(false)) {
        }
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        Swf::RenderFrame(painter, player, QRectF(QPointF(), QSizeF(size)), {Swf::ScaleMode::ExactFit, true, true});
        painter.end();
        const QString out = args[1] + "-" + wanted + ".png";
        if (!image.save(out)) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
