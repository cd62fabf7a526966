#pragma once

#include "main_window.h"

#include <QObject>

// The page in front of the main window's page stack: its last child.
inline QWidget *FrontPage()
{
    const QObjectList pages = Form1->ScrollBox6->children();
    for (auto it = pages.crbegin(); it != pages.crend(); ++it) {
        if (auto *page = qobject_cast<QWidget *>(*it))
            return page;
    }
    return nullptr;
}
