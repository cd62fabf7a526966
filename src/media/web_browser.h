#pragma once

#include "controls.h"

#include <QWebEngineView>

// An embedded web view: a page of the window or part of one.
class TCppWebBrowser : public Toolkit::ControlApi<QWebEngineView>
{
    Q_OBJECT
    // A view of the course's own pages: they may read local files and
    // reach nothing on the network.
    Q_PROPERTY(bool LocalOnly READ LocalOnly WRITE SetLocalOnly)
public:
    explicit TCppWebBrowser(QWidget *parent = nullptr);
    ~TCppWebBrowser() override;

    // Starts loading an address (a web address or a plain file path) and
    // returns at once; the view shows whatever the load brings.
    void Navigate(const QString &address);

    // What Navigate makes of its address.
    static QUrl UrlOf(const QString &address);

    bool LocalOnly() const { return m_localOnly; }
    void SetLocalOnly(bool localOnly);

    // Whether a view of local pages lets a request through.
    static bool IsLocalRequest(const QUrl &url);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadPending();
    void Load(const QUrl &url);
    void MakeLocalPage();

    bool m_localOnly = false;
    QUrl m_pending;  // asked for before the window's first frame
    QWebEnginePage *m_localPage = nullptr;  // ours; goes before its profile
};
