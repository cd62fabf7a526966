// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "control_api.h"

#include <QLabel>
#include <QLineEdit>

class TEdit : public Toolkit::ControlApi<QLineEdit>
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }
    // Placed wholly outside its parent: it takes the keys nobody meant for
    // a control and passes them on to the window.
    bool IsFocusSink() const { return m_focusSink; }
    void SetText(const QString &text) { setText(text); }

signals:
    // Every typed character, Enter as '\r'.
    void OnKeyPress(QChar key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateFocusSink();
    bool m_focusSink = false;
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
