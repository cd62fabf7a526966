// The program's own start-up, up to the first painted frame of the lesson
// index, then each tab switch up to its page painted. Prints what it
// measured on stdout; started by bench_startup.
#include "about_box.h"
#include "application.h"
#include "main_window.h"
#include "program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

// Notes when a watched page paints.
class PaintWatch : public QObject
{
public:
    QWidget *page = nullptr;
    bool painted = false;
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == page && event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TApplication application;
    application.SetTitle(QString::fromUtf16(kApplicationTitle));
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    PaintWatch watch;
    watch.page = Form1->ScrollBox1;
    Form1->ScrollBox1->installEventFilter(&watch);
    Form1->Show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("painted\n");
    std::fflush(stdout);

    // Tab switches: from the click to the page painted.
    struct Tab {
        TLabel *label;
        QWidget *page;
    } tabs[] = {{Form1->Label2, Form1->ScrollBox11}, {Form1->Label3, Form1->ScrollBox8},
                {Form1->Label15, Form1->ScrollBox2}, {Form1->Label4, Form1->ScrollBox7},
                {Form1->Label5, Form1->ScrollBox4},  {Form1->Label1, Form1->ScrollBox1}};
    for (const Tab &tab : tabs)
        tab.page->installEventFilter(&watch);
    for (int round = 0; round < 5; ++round) {
        for (const Tab &tab : tabs) {
            watch.page = tab.page;
            watch.painted = false;
            QElapsedTimer timer;
            timer.start();
            QMetaObject::invokeMethod(Form1, (tab.label->objectName() + "Click").toLatin1().constData());
            while (!watch.painted)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            std::printf("tab %s %.3f\n", qPrintable(tab.label->Caption()), timer.nsecsElapsed() / 1e6);
        }
    }
    std::fflush(stdout);
    return 0;
}
