#pragma once

#include "message_box.h"

#include <QList>

// Answers every message box of the code under test with OK and keeps what
// it was asked to show.
class MessageBoxRecorder
{
public:
    MessageBoxRecorder()
    {
        SetMessageBoxPresenter([this](const TMessageBoxRequest &request) {
            boxes.append(request);
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxPresenter({}); }
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    QList<TMessageBoxRequest> boxes;
};
