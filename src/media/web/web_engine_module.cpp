// The web engine module: Qt WebEngine behind the program's web views.
#include "media/web_engine.h"

#include <QCoreApplication>
#include <QObject>
#include <QQuickWindow>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <algorithm>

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

// What the sites are asked for, and the language of the engine's own texts.
const char kLanguages[] = "pl-PL,pl;q=0.9";
const char kLanguageSwitch[] = "--lang=pl";

class View : public WebEngineView
{
public:
    View(QWidget *parent, bool localOnly)
        : m_view(new QWebEngineView(parent))
    {
        m_view->hide();
        if (localOnly) {
            // A profile of its own, kept in memory.
            m_profile = new QWebEngineProfile;
            m_profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(m_profile));
            m_profile->setHttpAcceptLanguage(kLanguages);
            m_page = new QWebEnginePage(m_profile);
            QWebEngineSettings *settings = m_page->settings();
            settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
            settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
            settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
            m_view->setPage(m_page);
        } else {
            m_view->page()->profile()->setHttpAcceptLanguage(kLanguages);
        }
        // The program says in Polish what could not be loaded.
        m_view->page()->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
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
    void OnLoadEnded(std::function<void(bool)> ended) override
    {
        QObject::connect(m_view->page(), &QWebEnginePage::loadingChanged, m_view,
                         [ended = std::move(ended)](const QWebEngineLoadingInfo &info) {
                             if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                                 ended(true);
                             else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                                 ended(false);
                         });
    }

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
        // The engine's own texts (a form's messages, what a page's language
        // falls back to) in Polish whatever the desktop's locale. A language
        // given by hand stays; the engine reads switches from the command line
        // only while this variable is unset, so then it is left unset.
        const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        const QStringList arguments = QCoreApplication::arguments().mid(1);
        const bool switchesGiven = std::any_of(arguments.cbegin(), arguments.cend(),
                                               [](const QString &argument) { return argument.startsWith(u"--"); });
        if (!flags.contains("--lang=") && (!flags.isEmpty() || !switchesGiven))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + ' ' + kLanguageSwitch);
        QtWebEngineQuick::initialize();
    }
    std::unique_ptr<WebEngineView> CreateView(QWidget *parent, bool localOnly) override
    {
        return std::make_unique<View>(parent, localOnly);
    }
};

} // namespace

#include "web_engine_module.moc"
