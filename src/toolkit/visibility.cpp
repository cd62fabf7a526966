#include "visibility.h"

#include <QWidget>
#include <QWindow>

namespace Toolkit {

bool ShownToUser(const QWidget *widget)
{
    const QWidget *top = widget->window();
    const QWindow *window = top->windowHandle();
    return widget->isVisible() && window && window->isExposed() && !top->isMinimized()
           && !widget->visibleRegion().isEmpty();
}

} // namespace Toolkit
