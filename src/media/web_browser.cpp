#include "web_browser.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWindow>

#include <utility>

namespace {

// The web views need shared OpenGL contexts, and that must be settled
// before the application object exists.
const bool kSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!TCppWebBrowser::IsLocalRequest(info.requestUrl()))
            info.block(true);
    }
};

} // namespace

TCppWebBrowser::TCppWebBrowser(QWidget *parent)
    : ControlApi(parent)
{
    Q_UNUSED(kSharedContexts);
}

TCppWebBrowser::~TCppWebBrowser()
{
    // A profile must outlive its pages, and a page its view.
    delete m_view;
    delete m_localPage;
}

QUrl TCppWebBrowser::UrlOf(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // A one-letter scheme is a drive letter, not a scheme.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(address);
}

bool TCppWebBrowser::IsLocalRequest(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"file" || scheme == u"data" || scheme == u"qrc";
}

void TCppWebBrowser::SetLocalOnly(bool localOnly)
{
    if (localOnly)
        m_localOnly = true;
}

QUrl TCppWebBrowser::RequestedUrl() const
{
    return m_view ? m_view->page()->requestedUrl() : QUrl();
}

QWebEnginePage *TCppWebBrowser::Page() const
{
    return m_view ? m_view->page() : nullptr;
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
    if (m_pending.isEmpty())
        top->installEventFilter(this);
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
    if (!m_view) {
        m_view = new QWebEngineView(this);
        m_view->setGeometry(rect());
        if (m_localOnly) {
            // A profile of its own, kept in memory, that lets only local requests through.
            auto *profile = new QWebEngineProfile(this);
            profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(profile));
            m_localPage = new QWebEnginePage(profile);
            QWebEngineSettings *settings = m_localPage->settings();
            settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
            settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
            m_view->setPage(m_localPage);
        }
        m_view->show();
    }
    m_view->load(url);
}

void TCppWebBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}
