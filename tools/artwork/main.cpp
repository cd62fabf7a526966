// Rasterises the course's vector artwork at build time.
//
//   artwork <in.svg> <out.bmp|out.jpg|out.png|out.pic> [width height]
//
// Bitmaps and JPEGs come out opaque, on white; bitmaps with 24 bits a pixel.
// .pic is a picture designed into a window, kept ready to show.

#include "toolkit/picture.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // Fonts need a platform, and the build needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr, "usage: artwork <in.svg> <out.bmp|jpg|png|pic> [width height]\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: not a readable SVG\n", qPrintable(args[1]));
        return 1;
    }
    QSize size = svg.defaultSize();
    if (args.size() == 5)
        size = QSize(args[3].toInt(), args[4].toInt());
    if (size.isEmpty()) {
        std::fprintf(stderr, "%s: no size\n", qPrintable(args[1]));
        return 1;
    }

    const QString suffix = QFileInfo(args[2]).suffix().toLower();
    const bool opaque = suffix != u"png";
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        svg.render(&painter);
    }

    bool saved = false;
    if (suffix == u"bmp")
        saved = image.convertToFormat(QImage::Format_RGB888).save(args[2], "BMP");
    else if (suffix == u"jpg" || suffix == u"jpeg")
        saved = image.convertToFormat(QImage::Format_RGB888).save(args[2], "JPEG", 92);
    else if (suffix == u"png")
        saved = image.save(args[2], "PNG");
    else if (suffix == u"pic") {
        QFile file(args[2]);
        const QByteArray bytes = EncodeDesignedPicture(image);
        saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    if (!saved) {
        std::fprintf(stderr, "%s: cannot write\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
