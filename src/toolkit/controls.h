#pragma once

#include "application.h"
#include "colors.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and buttons held during a mouse event.
using TShiftState = int;
enum : int { ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04, ssLeft = 0x08, ssRight = 0x10, ssMiddle = 0x20 };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TTextLayout { tlTop, tlCenter, tlBottom };

class QScrollBar;

namespace Toolkit {

// Makes the control fill its parent's client area, below the visible panels
// aligned to the parent's top.
void FillParent(QWidget *control);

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

    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }
    void Show() { this->setVisible(true); }
    void Hide() { this->setVisible(false); }

    // In front of its siblings.
    void BringToFront() { this->raise(); }
};

TShiftState ShiftStateOf(const QMouseEvent *event);
// False for a button no control reports.
bool MouseButtonOf(const QMouseEvent *event, TMouseButton *button);

// The mouse events every clickable control reports: OnClick for the left
// button released over the control it was pressed on, OnMouseDown and
// OnMouseUp for any button, OnMouseMove while the pointer is over it,
// OnMouseLeave when it goes. Derived declares these signals itself, as moc
// reads no templates.
template <class Derived, class Base>
class MouseControl : public ControlApi<Base>
{
public:
    explicit MouseControl(QWidget *parent)
        : ControlApi<Base>(parent)
    {
        this->setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        TMouseButton button;
        if (!MouseButtonOf(event, &button)) {
            Base::mousePressEvent(event);
            return;
        }
        if (button == mbLeft)
            m_leftPressed = true;
        const QPoint p = event->position().toPoint();
        Guarded([&] { emit Self()->OnMouseDown(button, ShiftStateOf(event), p.x(), p.y()); });
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        TMouseButton button;
        if (!MouseButtonOf(event, &button)) {
            Base::mouseReleaseEvent(event);
            return;
        }
        const QPoint p = event->position().toPoint();
        if (button == mbLeft) {
            const bool clicked = m_leftPressed && this->rect().contains(p);
            m_leftPressed = false;
            if (clicked)
                Guarded([&] { emit Self()->OnClick(); });
        }
        Guarded([&] { emit Self()->OnMouseUp(button, ShiftStateOf(event), p.x(), p.y()); });
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint p = event->position().toPoint();
        Guarded([&] { emit Self()->OnMouseMove(ShiftStateOf(event), p.x(), p.y()); });
        event->accept();
    }

    void leaveEvent(QEvent *event) override
    {
        Base::leaveEvent(event);
        Guarded([&] { emit Self()->OnMouseLeave(); });
    }

private:
    Derived *Self() { return static_cast<Derived *>(this); }

    bool m_leftPressed = false;
};

} // namespace Toolkit

// A caption on the page, or a transparent hot spot without one.
class TLabel : public Toolkit::MouseControl<TLabel, QLabel>
{
    Q_OBJECT
    Q_PROPERTY(int FontColor READ FontColor WRITE SetFontColor)
    // "link" or "button" for a label that acts as one, so that a screen
    // reader announces it as such; empty for plain text.
    Q_PROPERTY(QString AccessibleRole READ AccessibleRole WRITE SetAccessibleRole)
public:
    explicit TLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }

    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

    // Face, character height in pixels, bold.
    void SetFont(const QString &family, int pixelHeight, bool bold);

    void SetAlignment(TAlignment alignment, TTextLayout layout = tlTop);
    QString AccessibleRole() const { return m_accessibleRole; }
    void SetAccessibleRole(const QString &role) { m_accessibleRole = role; }
    // What an assistive technology's press does: the same as a left click.
    void AccessiblePress();
    void SetWordWrap(bool wrap) { setWordWrap(wrap); }
    void SetHandCursor(bool hand);

signals:
    void OnClick();
    void OnMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void OnMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void OnMouseMove(TShiftState shift, int x, int y);
    void OnMouseLeave();

private:
    TColor m_fontColor = clWindowText;
    QString m_accessibleRole;
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
};

// A picture control. LoadFromFile picks the decoder by the file's extension.
class TImage : public Toolkit::MouseControl<TImage, QWidget>
{
    Q_OBJECT
    // The picture designed into the window: a designed picture's path
    // among the program's resources.
    Q_PROPERTY(QString DesignedPicture READ DesignedPicture WRITE SetDesignedPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
public:
    explicit TImage(QWidget *parent = nullptr);

    // EFOpenError when the file cannot be opened, EInvalidGraphic when its
    // bytes are no picture of its kind; the old picture stays then.
    void LoadFromFile(const QString &fileName);
    void SetPicture(const QImage &picture);
    const QImage &Picture() const { return m_picture; }
    // Where the last picture came from; empty for a designed picture.
    const QString &PictureFile() const { return m_pictureFile; }

    const QString &DesignedPicture() const { return m_designedPicture; }
    void SetDesignedPicture(const QString &path);

    // Scaled to the control.
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    // Scaled down to fit, keeping its aspect ratio; never up.
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool proportional);
    bool Center() const { return m_center; }
    void SetCenter(bool center);

signals:
    void OnClick();
    void OnMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void OnMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void OnMouseMove(TShiftState shift, int x, int y);
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QString m_pictureFile;
    QString m_designedPicture;
    bool m_stretch = false;
    bool m_proportional = false;
    bool m_center = false;
};

// A filled rectangle with a thin outline.
class TShape : public Toolkit::ControlApi<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(int BrushColor READ BrushColor WRITE SetBrushColor)
    Q_PROPERTY(int Align READ Align WRITE SetAlign)
public:
    explicit TShape(QWidget *parent = nullptr);

    // alClient: the window keeps it filling the client area.
    int Align() const { return m_align; }
    void SetAlign(int align) { m_align = align; }

    TColor BrushColor() const { return m_brush; }
    void SetBrushColor(TColor color);
    void SetPenColor(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_brush = clWhite;
    TColor m_pen = clBlack;
    int m_align = alNone;
};

// A plain coloured container; a panel aligned to the top of its parent
// pushes down what fills the parent.
class TPanel : public Toolkit::ControlApi<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Align READ Align WRITE SetAlign)
public:
    explicit TPanel(QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    int Align() const { return m_align; }
    void SetAlign(int align) { m_align = align; }

private:
    TColor m_color = clBtnFace;
    int m_align = alNone;
};

// A page of the window: a container whose children it scrolls. Its
// vertical range is the height of what it holds; when that is more than it
// shows, a scroll bar appears at its right edge and scrolling moves the
// children. The wheel does nothing by itself: the page's handler decides.
class TScrollBox : public Toolkit::ControlApi<QWidget>
{
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int VertRange READ VertRange WRITE SetVertRange)
public:
    explicit TScrollBox(QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    int VertRange() const { return m_range; }
    void SetVertRange(int range);
    int VertPosition() const { return m_position; }
    // Kept between 0 and the range less the visible height.
    void SetVertPosition(int position);
    // The part not taken by the scroll bar.
    QRect ClientRect() const;

signals:
    // Delta 120 a notch, positive when the wheel turns away from the user.
    void OnMouseWheel(TShiftState shift, int wheelDelta, int x, int y);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateScrollBar();
    int MaxPosition() const;

    TColor m_color = clBtnFace;
    int m_range = 0;
    int m_position = 0;
    QScrollBar *m_bar = nullptr;
};

class TEdit : public Toolkit::ControlApi<QLineEdit>
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString &text) { setText(text); }

signals:
    // Every typed character, Enter as '\r'.
    void OnKeyPress(QChar key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A one-line edit with its caption above it, 3 pixels apart.
class TLabeledEdit : public TEdit
{
    Q_OBJECT
    Q_PROPERTY(QString EditLabelCaption READ EditLabelCaption WRITE SetEditLabelCaption)
public:
    explicit TLabeledEdit(QWidget *parent = nullptr);

    QLabel *EditLabel() const { return m_label; }
    QString EditLabelCaption() const { return m_label->text(); }
    void SetEditLabelCaption(const QString &caption);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceLabel();
    QLabel *m_label;
};

class TButton : public Toolkit::ControlApi<QPushButton>
{
    Q_OBJECT
public:
    explicit TButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    // What a press of the button does.
    void Click();

signals:
    void OnClick();
};

class TRadioButton : public Toolkit::ControlApi<QRadioButton>
{
    Q_OBJECT
public:
    explicit TRadioButton(QWidget *parent = nullptr);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }
};

class TCheckBox : public Toolkit::ControlApi<QCheckBox>
{
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
public:
    explicit TCheckBox(QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

private:
    TColor m_color = clBtnFace;
};
