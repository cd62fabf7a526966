#pragma once

#include <QImage>
#include <QString>

// Reads a picture file, the decoder chosen by the file's extension:
// .bmp or .jpg/.jpeg, the kinds the course's pictures come in. EFOpenError when the file cannot be opened;
// EInvalidGraphic for an unknown extension or bytes its decoder refuses.
QImage LoadPictureFile(const QString &fileName);

// The same for bytes already read; `extension` without the dot.
QImage DecodePicture(const QByteArray &bytes, const QString &extension);
