// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Keys of the main window that the control with the focus left unused.
#include "main_window.h"

#include <QScrollBar>

#include <algorithm>

namespace {

// A step as the header link makes it, where the link shows: at the ends
// there is none to press, as there is none to click.
bool PressIfShown(TLabel *link)
{
    if (link->isHidden())
        return false;
    link->Press();
    return true;
}

void Scroll(TRichEdit *view, int key)
{
    QScrollBar *bar = view->verticalScrollBar();
    switch (key) {
    case VK_UP: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case VK_DOWN: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case VK_HOME: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case VK_END: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: break;
    }
}

// A view's height on, or back; false where the text is already at that
// end (or fits), and the page key steps to the next or previous page.
bool ScrollPage(TRichEdit *view, bool forward)
{
    QScrollBar *bar = view->verticalScrollBar();
    if (bar->value() == (forward ? bar->maximum() : bar->minimum()))
        return false;
    bar->triggerAction(forward ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    return true;
}

} // namespace

void TForm1::FormKeyDown(int key, int shift)
{
    const bool back = key == VK_LEFT || key == VK_PRIOR;
    const bool forward = key == VK_RIGHT || key == VK_NEXT;
    const bool scroll = key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END;
    // Page keys and Space read on, as in any document viewer: the text a
    // view's height at a time, then the page after it.
    const bool space = key == VK_SPACE;
    const bool pageBack = key == VK_PRIOR || (space && (shift & ssShift));
    const bool pageForward = key == VK_NEXT || (space && !(shift & ssShift));
    QWidget *page = Toolkit::FrontPage(ScrollBox6);
    // The paged pages: their header links, and the text the keys scroll.
    // The web lesson's text is its web view's to scroll, once the user has
    // put the focus there; from here its page keys only step.
    const struct {
        QWidget *page;
        TLabel *previous, *next;
        TRichEdit *text;
    } pagers[] = {{ScrollBox9, Label78, Label79, RichEdit1},
                  {ScrollBox10, Label83, Label84, nullptr},
                  {ScrollBox12, Label92, Label93, RichEdit4},
                  {ScrollBox8, Label80, Label81, RichEdit3}};
    for (const auto &pager : pagers) {
        if (page != pager.page)
            continue;
        if ((pageBack || pageForward) && pager.text) {
            if (!ScrollPage(pager.text, pageForward))
                PressIfShown(pageForward ? pager.next : pager.previous);
        } else if (back) {
            PressIfShown(pager.previous);
        } else if (forward) {
            PressIfShown(pager.next);
        } else if (scroll && pager.text) {
            Scroll(pager.text, key);
        }
        return;
    }
    if (page == ScrollBox3) {
        // An answer is chosen as a click on its circle chooses it; a circle
        // with the focus moves the choice itself, and Enter there comes here.
        TRadioButton *const choices[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
        if (key == VK_RETURN) {
            Label140->Press();
        } else if (key == VK_UP || key == VK_DOWN || back || forward) {
            int checked = 0;
            while (checked < 3 && !choices[checked]->Checked())
                ++checked;
            const int step = key == VK_UP || back ? -1 : 1;
            TRadioButton *choice = choices[std::clamp(checked + step, 0, 3)];
            choice->click();
            choice->setFocus(Qt::TabFocusReason);
        }
    }
}
