#include "message_box.h"

#include "application.h"
#include "form.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace {

TMessageBoxPresenter &Presenter()
{
    static TMessageBoxPresenter presenter;
    return presenter;
}

QMessageBox::Icon IconOf(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Keeps a box above the window it interrupts. Without a window manager
// nothing stacks a dialog over its owner, and a box opened while the main
// window is still being shown would end up under it when it maps.
class KeepAbove : public QObject
{
public:
    KeepAbove(QWidget *box, QWidget *owner)
        : QObject(box)
        , m_box(box)
        , m_owner(owner)
    {
        owner->installEventFilter(this);
        WatchWindow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner) {
            // A window whose frame changes gets a new native window.
            if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
                WatchWindow();
        } else if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            QTimer::singleShot(0, m_box, [box = m_box] {
                box->raise();
                box->activateWindow();
            });
        }
        return false;
    }

private:
    void WatchWindow()
    {
        if (QWindow *window = m_owner->windowHandle())
            window->installEventFilter(this);
    }

    QWidget *m_box;
    QWidget *m_owner;
};

int ShowRealBox(const TMessageBoxRequest &request)
{
    // The box belongs to the window it interrupts, also when that window is
    // not active yet (a box from the start-up steps).
    QWidget *owner = QApplication::activeWindow();
    if (!owner && Application && Application->MainForm())
        owner = Application->MainForm();
    QMessageBox box(IconOf(request.flags), request.caption, request.text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    if (owner)
        new KeepAbove(&box, owner->window());
    box.exec();
    return IDOK;
}

} // namespace

TMessageBoxPresenter SetMessageBoxPresenter(TMessageBoxPresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}

int ShowMessageBox(const QString &text, const QString &caption, int flags)
{
    const TMessageBoxRequest request{text, caption, flags};
    return Presenter() ? Presenter()(request) : ShowRealBox(request);
}
