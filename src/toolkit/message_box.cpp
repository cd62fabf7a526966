// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_box.h"

#include "application.h"
#include "form.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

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

// The X server's connection; none on other platforms (the offscreen one
// answers for X11 too, without a connection).
xcb_connection_t *XConnection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == u"xcb" ? x11->connection() : nullptr;
}

// Whether a window manager runs on the X display. One that does stacks a
// box over the window it belongs to and hands it the keyboard when the user
// goes to that window; without one nothing does. Other platforms always
// have a compositor that does.
bool WindowManagerRuns()
{
    xcb_connection_t *connection = XConnection();
    if (!connection)
        return true;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, qstrlen(name), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    };
    // A manager of the older kind owns the screen's WM_S0 selection.
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom("WM_S0")), nullptr);
    const bool selectionOwned = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    if (selectionOwned)
        return true;
    // One of today's names a check window on the root that names itself.
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    auto checkWindowOf = [connection, check](xcb_window_t window) {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t result = XCB_WINDOW_NONE;
        if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
            result = *static_cast<xcb_window_t *>(xcb_get_property_value(reply));
        free(reply);
        return result;
    };
    const xcb_window_t named = checkWindowOf(root);
    return named != XCB_WINDOW_NONE && checkWindowOf(named) == named;
}

// Without a window manager, keeps a box above the window it interrupts: a
// box opened while the main window is still being shown would end up under
// it when it maps, and nothing would ever give the box the keyboard.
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
        } else if (event->type() == QEvent::Expose) {
            // Only a window that comes on the screen covers the box; one
            // repainted where it was does not.
            const bool exposed = static_cast<QWindow *>(watched)->isExposed();
            if (exposed && !m_exposed) {
                QTimer::singleShot(0, m_box, [box = m_box] {
                    box->raise();
                    box->activateWindow();
                });
            }
            m_exposed = exposed;
        }
        return false;
    }

private:
    void WatchWindow()
    {
        if (QWindow *window = m_owner->windowHandle()) {
            window->installEventFilter(this);
            m_exposed = window->isExposed();
        }
    }

    QWidget *m_box;
    QWidget *m_owner;
    bool m_exposed = false;
};

// While a box waits behind another program, Qt's own modality would not
// do: it asks the window manager to activate the box the moment it maps.
// This keeps the program's other windows from taking input instead, and
// hands the box the keyboard when the user comes back to one of them.
class WaitingBox : public QObject
{
public:
    explicit WaitingBox(QWidget *box)
        : QObject(box)
        , m_box(box)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return Outside(watched);
        case QEvent::Close:
            if (event->spontaneous() && Outside(watched)) {
                event->ignore();
                return true;
            }
            return false;
        case QEvent::WindowActivate:
            if (Outside(watched))
                QTimer::singleShot(0, m_box, [box = m_box] { box->activateWindow(); });
            return false;
        default: return false;
        }
    }

private:
    bool Outside(QObject *watched) const
    {
        if (auto *widget = qobject_cast<QWidget *>(watched))
            return widget->window() != m_box;
        if (auto *window = qobject_cast<QWindow *>(watched))
            return window != m_box->windowHandle();
        return false;
    }

    QWidget *m_box;
};

// Tells the window manager, before the box maps, that it is modal for the
// window it belongs to: the manager then hands it the keyboard when the user
// activates that window.
void MarkModal(QWidget *box)
{
    xcb_connection_t *connection = XConnection();
    if (!connection)
        return;
    const char name[] = "_NET_WM_STATE";
    const char modal[] = "_NET_WM_STATE_MODAL";
    xcb_intern_atom_reply_t *state =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, qstrlen(name), name), nullptr);
    xcb_intern_atom_reply_t *value =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, qstrlen(modal), modal), nullptr);
    if (state && value) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(box->winId()), state->atom,
                            XCB_ATOM_ATOM, 32, 1, &value->atom);
    }
    free(state);
    free(value);
}

// Window managers draw the caption in a bold face, often larger than the
// text's, beside the title bar's buttons; Qt's own allowance for it is too
// small for them, and they cut the caption short.
int WidthForCaption(const QWidget &box)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    font.setPointSizeF(qMax(font.pointSizeF(), 11.0));
    const QFontMetrics metrics(font);
    const int buttons = 4 * (metrics.height() + 8);
    return metrics.horizontalAdvance(box.windowTitle()) + buttons;
}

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
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(WidthForCaption(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    const bool managed = WindowManagerRuns();
    if (owner && !managed)
        new KeepAbove(&box, owner->window());
    // While the user works in another program the box waits behind it, over
    // its own window, and asks for attention. A box from the start-up steps
    // comes up with the window.
    const QWindow *ownerWindow = owner ? owner->window()->windowHandle() : nullptr;
    const bool inBackground = managed && XConnection() && ownerWindow
                              && ownerWindow->isExposed()
                              && QGuiApplication::applicationState() != Qt::ApplicationActive;
    if (!inBackground) {
        box.exec();
        return IDOK;
    }
    // A message box is modal from the start; made so again after it maps.
    box.setWindowModality(Qt::NonModal);
    MarkModal(&box);
    new WaitingBox(&box);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    QApplication::alert(&box);
    loop.exec(QEventLoop::DialogExec);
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
