#pragma once

#include "toolkit/controls.h"

#include <QUrl>

#include <memory>

class QLabel;
class WebEngineView;

// An embedded web view: a page of the window or part of one. The web
// engine behind it starts only when it is first asked to show a page, and a
// page asked for before the window's first frame loads right after it, so
// that the window comes up at once.
class TCppWebBrowser : public Toolkit::ControlApi<QWidget>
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

    // The address last asked for, once its load has started.
    QUrl RequestedUrl() const;

    // What Navigate makes of its address.
    static QUrl UrlOf(const QString &address);

    bool LocalOnly() const { return m_localOnly; }
    void SetLocalOnly(bool localOnly);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void LoadPending();
    void Load(const QUrl &url);

    bool m_localOnly = false;
    QUrl m_pending;                          // asked for before the window's first frame
    std::unique_ptr<WebEngineView> m_view;   // made with the first load
    QLabel *m_unavailable = nullptr;         // instead of it, when the engine cannot load
};
