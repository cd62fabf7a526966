// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/message_box.h"

#include <QList>
#include <QStringList>

// Answers every message box of the code under test with OK and keeps what
// it was asked to show. Recorders nest: the one made last answers, and the
// one before takes over again when it goes.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder()
    {
        m_previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &request) {
            boxes.append(request);
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxPresenter(std::move(m_previous)); }
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    QList<TMessageBoxRequest> boxes;

    // What the boxes said, for a failure message.
    QString Texts() const
    {
        QStringList texts;
        for (const TMessageBoxRequest &box : boxes)
            texts << box.text;
        return texts.join(u" | ");
    }

private:
    TMessageBoxPresenter m_previous;
};
