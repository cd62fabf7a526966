#include "picture.h"

#include "exceptions.h"
#include "streams.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Pictures beyond this are not course artwork; refuse before allocating.
constexpr int kMaxPixels = 64 * 1024 * 1024;

} // namespace

QImage DecodePicture(const QByteArray &bytes, const QString &extension)
{
    const QString ext = extension.toLower();
    QByteArray format;
    QString invalid;
    if (ext == u"bmp") {
        format = "BMP";
        invalid = QStringLiteral("Bitmap image is not valid");
    } else if (ext == u"jpg" || ext == u"jpeg") {
        format = "JPEG";
        invalid = QStringLiteral("JPEG image is not valid");
    } else {
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels)
        throw EInvalidGraphic(invalid);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw EInvalidGraphic(invalid);
    return image;
}

QImage LoadPictureFile(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    QByteArray bytes;
    {
        TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
        bytes = stream.ReadAll();
    }
    return DecodePicture(bytes, extension);
}
