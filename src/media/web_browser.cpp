#include "web_browser.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWindow>

#include <utility>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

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
    // A profile must outlive its pages.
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
    // The profile is made with the first load: making it starts the web engine.
    if (localOnly)
        m_localOnly = true;
}

void TCppWebBrowser::MakeLocalPage()
{
    // A profile of its own, kept in memory, that lets only local requests through.
    auto *profile = new QWebEngineProfile(this);
    profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(profile));
    m_localPage = new QWebEnginePage(profile);
    QWebEngineSettings *settings = m_localPage->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    setPage(m_localPage);
}

void TCppWebBrowser::Load(const QUrl &url)
{
    if (m_localOnly && !m_localPage)
        MakeLocalPage();
    load(url);
}

// The first load starts the whole web engine, which takes a while; a page
// asked for before the window has shown its first frame starts loading
// right after it, so that the window comes up at once.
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
    if (m_pending.isEmpty())
        return;
    Load(std::exchange(m_pending, QUrl()));
}
