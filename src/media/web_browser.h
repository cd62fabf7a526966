#pragma once

#include "controls.h"

#include <QWebEngineView>

// An embedded web view: a page of the window or part of one.
class TCppWebBrowser : public Toolkit::ControlApi<QWebEngineView>
{
    Q_OBJECT
public:
    explicit TCppWebBrowser(QWidget *parent = nullptr);

    // Starts loading an address (a web address or a plain file path) and
    // returns at once; the view shows whatever the load brings.
    void Navigate(const QString &address);

    // What Navigate made of its address.
    static QUrl UrlOf(const QString &address);
};
