// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form.h"

#include "application.h"
#include "controls.h"
#include "focus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setAutoFillBackground(true);
    SetColor(m_color);
}

TForm::~TForm()
{
    if (Application)
        Application->FormDestroyed(this);
}

void TForm::DoCreate()
{
    Guarded([this] { emit OnCreate(); });
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    ApplyFrame();
}

void TForm::ApplyFrame()
{
    Qt::WindowFlags flags = m_windowType;
    switch (m_borderStyle) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    // A title bar without buttons or system menu.
    case bsSingle: flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
    case bsSizeable: break;
    }
    if (m_borderStyle == bsSingle) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // Changing the frame hides the window; showing it again is not a new show.
    m_reframing = true;
    setWindowFlags(flags);
    if (m_visible)
        QWidget::show();
    m_reframing = false;
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return wsMinimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    m_state = state;
    switch (state) {
    case wsMinimized: setWindowState(windowState() | Qt::WindowMinimized); break;
    case wsNormal: setWindowState(Qt::WindowNoState); break;
    case wsMaximized:
        // Cover the screen ourselves: without a window manager nobody else will.
        if (QScreen *s = screen())
            setGeometry(s->availableGeometry());
        setWindowState(Qt::WindowMaximized);
        break;
    }
}

void TForm::SetClientWidth(int width)
{
    if (m_borderStyle == bsSingle)
        setFixedWidth(width);
    else
        resize(width, height());
}

void TForm::SetClientHeight(int height)
{
    if (m_borderStyle == bsSingle)
        setFixedHeight(height);
    else
        resize(width(), height);
}

void TForm::SetColor(TColor color)
{
    m_color = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color, QPalette()));
    setPalette(p);
}

void TForm::Show()
{
    if (Application && Application->MainForm() && Application->MainForm() != this)
        BelongTo(Application->MainForm());
    m_visible = true;
    if (m_state == wsMaximized && !isVisible())
        SetWindowState(wsMaximized);
    QWidget::show();
    raise();
    activateWindow();
}

void TForm::BelongTo(TForm *owner)
{
    // As on the platform the program comes from: the main window owns the
    // program's other windows, which stay over it and have no taskbar
    // entry of their own.
    if (m_windowType != Qt::Dialog) {
        m_windowType = Qt::Dialog;
        const QPoint place = pos();
        ApplyFrame();
        move(place);
    }
    if (!owner->windowHandle())
        owner->winId();
    if (!windowHandle())
        winId();
    windowHandle()->setTransientParent(owner->windowHandle());
}

void TForm::Close()
{
    close();
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_visible = true;
    if (!m_reframing && !m_showHandled && !event->spontaneous()) {
        m_showHandled = true;
        Guarded([this] { emit OnShow(); });
    }
}

bool TForm::event(QEvent *event)
{
    // Sent before Qt gives the focus back to the window.
    if (event->type() == QEvent::WindowActivate)
        Toolkit::SettleFocus(this);
    // Qt makes a shown window's native window again when a child needs
    // OpenGL (the web view), and the new one starts without the window's
    // state: a window manager would no longer hold it as maximised.
    if (event->type() == QEvent::WinIdChange && isVisible()) {
        const Qt::WindowStates wanted = windowState();
        QTimer::singleShot(0, this, [this, wanted] {
            if (windowState() != wanted)
                setWindowState(wanted);
        });
    }
    return QWidget::event(event);
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!m_reframing && !event->spontaneous()) {
        m_visible = false;
        m_showHandled = false;
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && widget->property("Align").toInt() == alClient)
            Toolkit::FillParent(widget);
    }
    Guarded([this] { emit OnResize(); });
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

namespace {

int VirtualKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
    }
}

} // namespace

void TForm::keyPressEvent(QKeyEvent *event)
{
    const int key = VirtualKey(event->key());
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int shift = Toolkit::ShiftStateOf(event->modifiers());
    Guarded([&] { emit OnKeyDown(key, shift); });
    event->accept();
}

bool TForm::focusNextPrevChild(bool next)
{
    QWidget *target = Toolkit::NextTabStop(this, QApplication::focusWidget(), next);
    if (!target)
        return false;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
