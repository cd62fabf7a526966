#pragma once

class QWidget;

namespace Toolkit {

// Whether a person can see any of the widget now: shown, in an exposed
// window that is not minimised, and not wholly covered by the siblings in
// front of it (a page of a stack behind the front page is covered).
bool ShownToUser(const QWidget *widget);

} // namespace Toolkit
