// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

// The web engine lives in a module of its own beside the program, loaded
// with the first web page asked for: linking it into the program would
// make every start-up pay for loading it and for its OpenGL context.

// A page view made by the engine.
class WebEngineView
{
public:
    virtual ~WebEngineView() = default;
    virtual QWidget *Widget() = 0;
    virtual void Load(const QUrl &url) = 0;
    // The address last asked for, once its load has started.
    virtual QUrl RequestedUrl() const = 0;
    // Told the end of every load: whether the page is there, or it could
    // not be loaded. A load replaced by another one is not told.
    virtual void OnLoadEnded(std::function<void(bool loaded)> ended) = 0;
    // Told when Tab leaves the page past its last link (`next`), or Shift+Tab
    // before its first: the page's window lets the keys go only then.
    virtual void OnFocusLeaves(std::function<void(bool next)> left) = 0;
};

class WebEngine
{
public:
    virtual ~WebEngine() = default;
    // A hidden view inside `parent`, speaking Polish and showing no error
    // page of its own. A local-only view keeps its pages in memory, runs no
    // scripts and lets only local requests through. None when the engine's
    // QML parts are missing (said on the error output).
    virtual std::unique_ptr<WebEngineView> CreateView(QWidget *parent, bool localOnly) = 0;
};

#define AmorelleWebEngine_iid "pl.amorelle.Amorelle2.WebEngine/1"
Q_DECLARE_INTERFACE(WebEngine, AmorelleWebEngine_iid)

// Whether a local-only view lets a request through.
inline bool IsLocalRequest(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"file" || scheme == u"data" || scheme == u"qrc";
}

// The engine, loaded on first use from the program's folder; none when the
// module is missing or cannot load (said once on the error output).
WebEngine *LoadWebEngine();
