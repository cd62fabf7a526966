#include "message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

TMessageBoxPresenter &Presenter()
{
    static TMessageBoxPresenter presenter;
    return presenter;
}

QMessageBox::Icon IconOf(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

int ShowRealBox(const TMessageBoxRequest &request)
{
    QMessageBox box(IconOf(request.flags), request.caption, request.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}

} // namespace

TMessageBoxPresenter SetMessageBoxPresenter(TMessageBoxPresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}

int ShowMessageBox(const QString &text, const QString &caption, int flags)
{
    const TMessageBoxRequest request{text, caption, flags};
    return Presenter() ? Presenter()(request) : ShowRealBox(request);
}
