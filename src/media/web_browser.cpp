#include "web_browser.h"

#include "web_engine.h"

#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

TCppWebBrowser::TCppWebBrowser(QWidget *parent)
    : ControlApi(parent)
{
}

TCppWebBrowser::~TCppWebBrowser() = default;

QUrl TCppWebBrowser::UrlOf(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // A one-letter scheme is a drive letter, not a scheme.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(address);
}

void TCppWebBrowser::SetLocalOnly(bool localOnly)
{
    if (localOnly)
        m_localOnly = true;
}

QUrl TCppWebBrowser::RequestedUrl() const
{
    return m_view ? m_view->RequestedUrl() : QUrl();
}

void TCppWebBrowser::Navigate(const QString &address)
{
    const QUrl url = UrlOf(address);
    QWidget *top = window();
    const bool painted = top->windowHandle() && top->windowHandle()->isExposed() && top->property("painted").toBool();
    if (painted) {
        Load(url);
        return;
    }
    if (m_pending.isEmpty()) {
        top->installEventFilter(this);
        // A window that is up already may have nothing left to paint.
        top->update();
    }
    m_pending = url;
}

bool TCppWebBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && watched == window()) {
        window()->removeEventFilter(this);
        window()->setProperty("painted", true);
        // After this frame is painted.
        QTimer::singleShot(0, this, &TCppWebBrowser::LoadPending);
    }
    return false;
}

void TCppWebBrowser::LoadPending()
{
    if (!m_pending.isEmpty())
        Load(std::exchange(m_pending, QUrl()));
}

void TCppWebBrowser::Load(const QUrl &url)
{
    if (!m_view && !m_unavailable) {
        if (WebEngine *engine = LoadWebEngine()) {
            m_view = engine->CreateView(this, m_localOnly);
            m_view->Widget()->setGeometry(rect());
            m_view->Widget()->show();
        } else {
            m_unavailable = new QLabel(QStringLiteral("Nie można wyświetlić tej strony: brak modułu przeglądarki."), this);
            m_unavailable->setAlignment(Qt::AlignCenter);
            m_unavailable->setWordWrap(true);
            m_unavailable->setGeometry(rect());
            m_unavailable->show();
        }
    }
    if (m_view)
        m_view->Load(url);
}

void TCppWebBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->Widget()->setGeometry(rect());
    if (m_unavailable)
        m_unavailable->setGeometry(rect());
}
