#include "web_browser.h"

#include <QCoreApplication>

namespace {

// The web views need shared OpenGL contexts, and that must be settled
// before the application object exists.
const bool kSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

} // namespace

TCppWebBrowser::TCppWebBrowser(QWidget *parent)
    : ControlApi(parent)
{
    Q_UNUSED(kSharedContexts);
}

QUrl TCppWebBrowser::UrlOf(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A one-letter scheme is a drive letter, not a scheme.
    if (url.isValid() && scheme.size() > 1)
        return url;
    return QUrl::fromLocalFile(address);
}

void TCppWebBrowser::Navigate(const QString &address)
{
    load(UrlOf(address));
}
