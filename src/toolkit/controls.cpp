#include "controls.h"

#include "application.h"
#include "picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace Toolkit {

void FillParent(QWidget *control)
{
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    QRect client = parent->rect();
    if (auto *box = qobject_cast<TScrollBox *>(parent)) {
        // In the scrolled coordinates of the box's children.
        client = box->ClientRect().translated(0, -box->VertPosition());
    }
    int top = client.top();
    for (QObject *child : parent->children()) {
        auto *panel = qobject_cast<TPanel *>(child);
        if (panel && panel != control && !panel->isHidden() && panel->Align() == alTop)
            top = std::max(top, panel->y() + panel->height());
    }
    control->setGeometry(client.left(), top, client.width(), std::max(0, client.bottom() + 1 - top));
}

TShiftState ShiftStateOf(const QMouseEvent *event)
{
    TShiftState shift = 0;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & Qt::ShiftModifier)
        shift |= ssShift;
    if (mods & Qt::AltModifier)
        shift |= ssAlt;
    if (mods & Qt::ControlModifier)
        shift |= ssCtrl;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

bool MouseButtonOf(const QMouseEvent *event, TMouseButton *button)
{
    switch (event->button()) {
    case Qt::LeftButton: *button = mbLeft; return true;
    case Qt::RightButton: *button = mbRight; return true;
    case Qt::MiddleButton: *button = mbMiddle; return true;
    default: return false;
    }
}

} // namespace Toolkit

// TLabel

TLabel::TLabel(QWidget *parent)
    : MouseControl(parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    SetAlignment(taLeftJustify, tlTop);
}

void TLabel::SetFontColor(TColor color)
{
    m_fontColor = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(color, QPalette()));
    setPalette(p);
}

void TLabel::SetFont(const QString &family, int pixelHeight, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    setFont(f);
}

void TLabel::SetAlignment(TAlignment alignment, TTextLayout layout)
{
    m_alignment = alignment;
    m_layout = layout;
    Qt::Alignment a = alignment == taCenter ? Qt::AlignHCenter
                      : alignment == taRightJustify ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    a |= layout == tlCenter ? Qt::AlignVCenter : layout == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    setAlignment(a);
}

void TLabel::SetHandCursor(bool hand)
{
    if (hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TLabel::AccessiblePress()
{
    Guarded([this] {
        emit OnMouseDown(mbLeft, 0, width() / 2, height() / 2);
    });
    Guarded([this] { emit OnClick(); });
    Guarded([this] { emit OnMouseUp(mbLeft, 0, width() / 2, height() / 2); });
}

// TImage

TImage::TImage(QWidget *parent)
    : MouseControl(parent)
{
}

void TImage::LoadFromFile(const QString &fileName)
{
    m_picture = LoadPictureFile(fileName);
    m_pictureFile = fileName;
    m_designedPicture.clear();
    update();
}

void TImage::SetPicture(const QImage &picture)
{
    m_picture = picture;
    m_pictureFile.clear();
    m_designedPicture.clear();
    update();
}

void TImage::SetDesignedPicture(const QString &path)
{
    SetPicture(LoadDesignedPicture(path));
    m_designedPicture = path;
}

void TImage::SetStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void TImage::SetProportional(bool proportional)
{
    m_proportional = proportional;
    update();
}

void TImage::SetCenter(bool center)
{
    m_center = center;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize size = m_picture.size();
    if (m_stretch && !m_proportional) {
        size = this->size();
    } else if (m_proportional || m_stretch) {
        if (m_stretch || size.width() > width() || size.height() > height())
            size = size.scaled(this->size(), Qt::KeepAspectRatio);
    }
    QPoint origin(0, 0);
    if (m_center)
        origin = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter.drawImage(QRect(origin, size), m_picture);
}

// TShape

TShape::TShape(QWidget *parent)
    : ControlApi(parent)
{
}

void TShape::SetBrushColor(TColor color)
{
    m_brush = color;
    update();
}

void TShape::SetPenColor(TColor color)
{
    m_pen = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(ToQColor(m_pen, palette()));
    painter.setBrush(ToQColor(m_brush, palette()));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// TPanel, TScrollBox

namespace {

void FillWith(QWidget *widget, TColor color)
{
    widget->setAutoFillBackground(true);
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, ToQColor(color, QPalette()));
    widget->setPalette(p);
}

} // namespace

TPanel::TPanel(QWidget *parent)
    : ControlApi(parent)
{
    FillWith(this, m_color);
}

void TPanel::SetColor(TColor color)
{
    m_color = color;
    FillWith(this, color);
}

TScrollBox::TScrollBox(QWidget *parent)
    : ControlApi(parent)
{
    FillWith(this, m_color);
}

void TScrollBox::SetColor(TColor color)
{
    m_color = color;
    FillWith(this, color);
}

void TScrollBox::SetVertRange(int range)
{
    m_range = std::max(0, range);
    UpdateScrollBar();
}

int TScrollBox::MaxPosition() const
{
    return std::max(0, m_range - height());
}

void TScrollBox::SetVertPosition(int position)
{
    position = std::clamp(position, 0, MaxPosition());
    const int delta = position - m_position;
    if (delta == 0)
        return;
    m_position = position;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget != m_bar && !widget->isWindow())
            widget->move(widget->x(), widget->y() - delta);
    }
    if (m_bar && m_bar->value() != m_position)
        m_bar->setValue(m_position);
}

QRect TScrollBox::ClientRect() const
{
    QRect client = rect();
    if (m_bar && !m_bar->isHidden())
        client.setRight(m_bar->x() - 1);
    return client;
}

void TScrollBox::UpdateScrollBar()
{
    const bool needed = m_range > height();
    if (needed && !m_bar) {
        m_bar = new QScrollBar(Qt::Vertical, this);
        m_bar->setTracking(true);  // the content follows the thumb while it is dragged
        connect(m_bar, &QScrollBar::valueChanged, this, [this](int value) { SetVertPosition(value); });
    }
    if (m_bar) {
        m_bar->setVisible(needed);
        const int width = m_bar->sizeHint().width();
        m_bar->setGeometry(this->width() - width, 0, width, height());
        m_bar->setRange(0, MaxPosition());
        m_bar->setPageStep(height());
        m_bar->setSingleStep(16);
        m_bar->raise();
    }
    SetVertPosition(m_position);
}

void TScrollBox::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint();
    TShiftState shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= ssShift;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= ssCtrl;
    if (event->modifiers() & Qt::AltModifier)
        shift |= ssAlt;
    const int delta = event->angleDelta().y();
    Guarded([&] { emit OnMouseWheel(shift, delta, p.x(), p.y()); });
    // Taken here: nothing scrolls on top of what the handler did.
    event->accept();
}

void TScrollBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateScrollBar();
}

// TEdit, TButton, TRadioButton, TCheckBox

TEdit::TEdit(QWidget *parent)
    : ControlApi(parent)
{
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    QChar key;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        key = u'\r';
    else if (!event->text().isEmpty())
        key = event->text().front();
    if (!key.isNull())
        Guarded([&] { emit OnKeyPress(key); });
    QLineEdit::keyPressEvent(event);
}

TButton::TButton(QWidget *parent)
    : ControlApi(parent)
{
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click()
{
    Guarded([this] { emit OnClick(); });
}

TRadioButton::TRadioButton(QWidget *parent)
    : ControlApi(parent)
{
}

TCheckBox::TCheckBox(QWidget *parent)
    : ControlApi(parent)
{
}

void TCheckBox::SetColor(TColor color)
{
    m_color = color;
    FillWith(this, color);
}

TLabeledEdit::TLabeledEdit(QWidget *parent)
    : TEdit(parent)
    , m_label(new QLabel(parent))
{
    m_label->setAttribute(Qt::WA_TranslucentBackground);
}

void TLabeledEdit::SetEditLabelCaption(const QString &caption)
{
    m_label->setText(caption);
    m_label->adjustSize();
    PlaceLabel();
}

void TLabeledEdit::PlaceLabel()
{
    m_label->move(x(), y() - m_label->height() - 3);
}

void TLabeledEdit::moveEvent(QMoveEvent *event)
{
    TEdit::moveEvent(event);
    PlaceLabel();
}

void TLabeledEdit::resizeEvent(QResizeEvent *event)
{
    TEdit::resizeEvent(event);
    PlaceLabel();
}
