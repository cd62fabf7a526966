#include "controls.h"
#include "exceptions.h"
#include "picture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TMouseButton)

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void labelMouseEvents()
    {
        QWidget parent;
        TLabel label(&parent);
        label.SetBounds(10, 10, 80, 20);
        parent.show();
        QSignalSpy clicks(&label, &TLabel::OnClick);
        QSignalSpy ups(&label, &TLabel::OnMouseUp);
        QSignalSpy downs(&label, &TLabel::OnMouseDown);

        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        // Down and up report every button; click is the left one only.
        QTest::mouseClick(&label, Qt::RightButton);
        QTest::mouseClick(&label, Qt::MiddleButton);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(downs.size(), 3);
        QCOMPARE(ups.size(), 3);
        QCOMPARE(ups[1][0].value<TMouseButton>(), mbRight);
        QCOMPARE(ups[2][0].value<TMouseButton>(), mbMiddle);

        // A release outside the label is no click.
        QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, 5));
        QCOMPARE(clicks.size(), 1);
    }

    void labelMoveAndLeave()
    {
        TLabel label;
        label.resize(80, 20);
        label.show();
        QSignalSpy moves(&label, &TLabel::OnMouseMove);
        QSignalSpy leaves(&label, &TLabel::OnMouseLeave);
        QTest::mouseMove(&label, QPoint(5, 5));
        QVERIFY(moves.size() >= 1);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&label, &leave);
        QCOMPARE(leaves.size(), 1);
    }

    void labelColour()
    {
        TLabel label;
        QCOMPARE(label.FontColor(), clWindowText);
        label.SetFontColor(clCourseRed);
        QCOMPARE(label.FontColor(), 329152);
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(192, 5, 5));
    }

    void colourValues_data()
    {
        QTest::addColumn<int>("color");
        QTest::addColumn<QColor>("rgb");
        QTest::newRow("course red") << 329152 << QColor(192, 5, 5);
        QTest::newRow("pure red") << int(clRed) << QColor(255, 0, 0);
        QTest::newRow("white") << 16777215 << QColor(255, 255, 255);
        QTest::newRow("silver") << int(clSilver) << QColor(192, 192, 192);
    }
    void colourValues()
    {
        QFETCH(int, color);
        QFETCH(QColor, rgb);
        QCOMPARE(ToQColor(color), rgb);
        QCOMPARE(FromQColor(rgb), color);
    }

    void bringToFront()
    {
        QWidget stack;
        TScrollBox first(&stack), second(&stack);
        QCOMPARE(stack.children().last(), &second);
        first.BringToFront();
        QCOMPARE(stack.children().last(), &first);
    }

    void pictureByExtension()
    {
        QTemporaryDir dir;
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath("a.bmp"), "BMP"));
        QVERIFY(image.save(dir.filePath("b.jpg"), "JPEG"));

        TImage view;
        view.LoadFromFile(dir.filePath("a.bmp"));
        QCOMPARE(view.Picture().size(), QSize(4, 3));
        view.LoadFromFile(dir.filePath("b.jpg"));
        QCOMPARE(view.PictureFile(), dir.filePath("b.jpg"));

        // The extension decides: a bitmap named .jpg is no JPEG.
        QFile::copy(dir.filePath("a.bmp"), dir.filePath("c.jpg"));
        QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, view.LoadFromFile(dir.filePath("c.jpg")));
        QCOMPARE(view.PictureFile(), dir.filePath("b.jpg"));  // the old picture stays
    }

    void missingPicture()
    {
        QTemporaryDir dir;
        TImage view;
        try {
            view.LoadFromFile(dir.filePath("images/button_on.bmp"));
            QFAIL("loaded");
        } catch (const EFOpenError &e) {
            QCOMPARE(e.Message(), "Cannot open file " + dir.filePath("images/button_on.bmp"));
        }
    }

    // Found by fuzzing: a 277-byte PNG for which Qt's decoder asks for
    // gigabytes. The course's pictures are BMP and JPEG only, so a .png is
    // refused before any decoder sees it.
    void pngIsRefusedUndecoded()
    {
        QFile fixture(QFINDTESTDATA("fixtures/png_that_asks_for_gigabytes.bin"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray png = fixture.readAll().mid(1);
        QVERIFY(png.startsWith("\x89PNG"));
        QTemporaryDir dir;
        QFile file(dir.filePath("rysunek.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
        file.close();
        try {
            LoadPictureFile(dir.filePath("rysunek.png"));
            QFAIL("decoded");
        } catch (const EInvalidGraphic &e) {
            QCOMPARE(e.Message(), QString("Unknown picture file extension (.png)"));
        }
    }

    void damagedPicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("extension");
        QTest::newRow("empty bmp") << QByteArray() << "bmp";
        QTest::newRow("truncated bmp header") << QByteArray("BM\x10\0\0\0", 6) << "bmp";
        QTest::newRow("jpeg start only") << QByteArray("\xff\xd8\xff\xe0", 4) << "jpg";
        QTest::newRow("png is not a kind the course uses") << QByteArray("\x89PNG\r\n\x1a\n") << "png";
        QTest::newRow("unknown extension") << QByteArray("GIF89a") << "gif";
    }
    void damagedPicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, extension);
        QVERIFY_THROWS_EXCEPTION(EInvalidGraphic, DecodePicture(bytes, extension));
    }
};

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
