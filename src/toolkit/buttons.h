// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "control_api.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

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

protected:
    // The arrow keys choose the previous or next button of the group, as a
    // click on it would, and take the focus there.
    void keyPressEvent(QKeyEvent *event) override;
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
