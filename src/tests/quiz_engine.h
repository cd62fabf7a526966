#pragma once

#include "codepage.h"

class TLabel;
class TRadioButton;
class TScrollBox;

// One question of a test.
struct TQuizQuestion {
    AnsiString Question;
    AnsiString Answer1;
    AnsiString Answer2;
    AnsiString Answer3;
    AnsiString Answer4;
    // A slot no test file filled counts answer 1 as right.
    int Correct = 1;
};

inline constexpr int kQuizSlots = 100;

// The questions of the test loaded last and the run in progress.
struct TQuizEngine {
    TLabel *QuestionLabel = nullptr;
    TRadioButton *ChoiceButton1 = nullptr;
    TRadioButton *ChoiceButton2 = nullptr;
    TRadioButton *ChoiceButton3 = nullptr;
    TRadioButton *ChoiceButton4 = nullptr;
    TScrollBox *ResultPage = nullptr;
    TLabel *AnswerLabel1 = nullptr;
    TLabel *AnswerLabel2 = nullptr;
    TLabel *AnswerLabel3 = nullptr;
    TLabel *AnswerLabel4 = nullptr;
    TLabel *NumberLabel = nullptr;
    TLabel *ResultLabel = nullptr;
    int Score = 0;
    TQuizQuestion Questions[kQuizSlots];
    int Current = 0;
    int Count = 0;
};
