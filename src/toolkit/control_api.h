// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colors.h"
#include "page_stack.h"

#include <QWidget>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

namespace Toolkit {

// Places, sizes and stacking, in the terms the window's handlers use.
template <class Base>
class ControlApi : public Base
{
public:
    using Base::Base;

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetLeft(int left) { this->move(left, this->y()); }
    void SetTop(int top) { this->move(this->x(), top); }
    void SetBounds(int left, int top, int width, int height) { this->setGeometry(left, top, width, height); }

    // Apart from being covered: a page behind the front page stays Visible.
    bool Visible() const { return IsVisibleControl(this); }
    void SetVisible(bool visible) { SetVisibleControl(this, visible); }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    // In front of its siblings; in a page stack, the page that shows.
    void BringToFront() { Toolkit::BringToFront(this); }

protected:
    // For the controls whose Color is their whole background.
    void FillBackground(TColor color)
    {
        this->setAutoFillBackground(true);
        QPalette p = this->palette();
        p.setColor(QPalette::Window, ToQColor(color, QPalette()));
        this->setPalette(p);
    }
};

} // namespace Toolkit
