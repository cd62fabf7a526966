// The web engine module: Qt WebEngine behind the program's web views.
#include "media/web_engine.h"

#include <QObject>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace {

class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!IsLocalRequest(info.requestUrl()))
            info.block(true);
    }
};

class View : public WebEngineView
{
public:
    View(QWidget *parent, bool localOnly)
        : m_view(new QWebEngineView(parent))
    {
        if (localOnly) {
            // A profile of its own, kept in memory.
            m_profile = new QWebEngineProfile;
            m_profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(m_profile));
            m_page = new QWebEnginePage(m_profile);
            QWebEngineSettings *settings = m_page->settings();
            settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
            settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
            m_view->setPage(m_page);
        }
    }
    ~View() override
    {
        // A profile must outlive its pages, and a page its view.
        delete m_view;
        delete m_page;
        delete m_profile;
    }
    QWidget *Widget() override { return m_view; }
    void Load(const QUrl &url) override { m_view->load(url); }
    QUrl RequestedUrl() const override { return m_view->page()->requestedUrl(); }

private:
    QWebEngineView *m_view;
    QWebEngineProfile *m_profile = nullptr;
    QWebEnginePage *m_page = nullptr;
};

class Engine : public QObject, public WebEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AmorelleWebEngine_iid)
    Q_INTERFACES(WebEngine)
public:
    Engine()
    {
        // The views share textures with Chromium's OpenGL contexts; the
        // program starts without the shared context, so it is made here.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QtWebEngineQuick::initialize();
    }
    std::unique_ptr<WebEngineView> CreateView(QWidget *parent, bool localOnly) override
    {
        return std::make_unique<View>(parent, localOnly);
    }
};

} // namespace

#include "web_engine_module.moc"
