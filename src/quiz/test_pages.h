// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class TLabel;
class TScrollBox;
struct TQuizEngine;

// Choosing a test from the list: the intro page comes to the front under
// the link's own text, the test file goes into the slots, and a fresh run
// waits at question 1 behind the intro. A load that fails stops here: the
// engine and the question page stay as they were.
void ChooseTest(TQuizEngine &quiz, const QString &fileName, TLabel *title, const QString &linkText,
                TScrollBox *introPage);

// "Następne pytanie": counts the checked answer, then the next question or
// the result.
void AnswerAndMoveOn(TQuizEngine &quiz);
