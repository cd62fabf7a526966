#pragma once

#include "colors.h"

#include <QWidget>

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// A top-level window. Its events reach the handlers bound to its signals;
// whatever a handler throws goes to the error box.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);

    // The window's real state, also after the user or the window manager
    // changed it.
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);

    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    int Left() const { return x(); }
    int Top() const { return y(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }

    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    bool Visible() const { return m_visible; }
    // Makes the window visible and brings it in front.
    void Show();
    // Hides the window; the main form's close ends the program.
    void Close();

signals:
    void OnCreate();
    void OnShow();  // the first time the window becomes visible
    void OnResize();

protected:
    // Runs the creation handlers; a derived form calls it at the end of its
    // constructor, once its controls exist.
    void DoCreate();

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ApplyFrame();
    void BelongTo(TForm *owner);

    Qt::WindowType m_windowType = Qt::Window;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TWindowState m_state = wsNormal;
    TColor m_color = clBtnFace;
    bool m_visible = false;
    bool m_showHandled = false;
    bool m_reframing = false;
};
