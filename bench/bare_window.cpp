// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of start-up: a bare Qt window that shows one 800 x 600 picture
// and on it one line of text in the course's font (the lesson index's
// Verdana, bold, 10 points), so that it pays for the font system too.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cstdio>

namespace {

class Picture : public QLabel
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        QPainter painter(this);
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Lekcja 1 - Twoja postawa"));
        if (!m_told) {
            m_told = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QApplication::quit();
        }
    }

private:
    bool m_told = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QPixmap picture(800, 600);
    picture.fill(QColor(244, 235, 230));
    Picture window;
    window.setPixmap(picture);
    window.showMaximized();
    return app.exec();
}
