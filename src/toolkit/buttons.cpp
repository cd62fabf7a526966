#include "buttons.h"

#include "application.h"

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
    FillBackground(color);
}
