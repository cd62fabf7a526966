// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QImage>
#include <QTest>

namespace {

// The gallery's "wstecz · N · dalej" lie over this corner of every drawing.
const QRect kLinkStrip(356, 303, 151, 21);
// JPEG ringing near ink outside the strip; the palest ink the drawings use
// (the floor line, 203,191,181 on white) lies well beyond it.
constexpr int kJpegNoise = 28;

int Difference(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

} // namespace

// Reads the drawings as the build laid them out beside the program.
class TestGalleryDrawings : public QObject
{
    Q_OBJECT
private slots:
    void drawing_data()
    {
        QTest::addColumn<int>("number");
        for (int n = 1; n <= 27; ++n)
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void drawing()
    {
        QFETCH(int, number);
        const QString path = QCoreApplication::applicationDirPath() + "/jp/" + QString::number(number) + ".jpg";
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(507, 324));
        // The strip must stay the paper colour, taken at the top-left corner.
        const QRgb paper = image.pixel(0, 0);
        QVERIFY2(Difference(paper, qRgb(255, 255, 255)) <= kJpegNoise, "the paper is not white");
        for (int y = kLinkStrip.top(); y <= kLinkStrip.bottom(); ++y) {
            for (int x = kLinkStrip.left(); x <= kLinkStrip.right(); ++x) {
                if (Difference(image.pixel(x, y), paper) > kJpegNoise)
                    QFAIL(qPrintable(QString("ink at %1,%2 under the links").arg(x).arg(y)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestGalleryDrawings)
#include "tst_gallery_drawings.moc"
