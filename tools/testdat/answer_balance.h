// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/test_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// How well a blind rule does on a test: "pick the n-th longest answer" and
// "pick the answer in position n". A test that only the lessons answer
// leaves every such rule near a quarter of the questions.
namespace AnswerBalance {

// A rule may guess at most this many of a run's ten questions.
inline constexpr int kMostPerTest = 4;
// Over the whole course (40 questions) a rule guesses 6 to 14; a set of
// another size is held to the same share.
inline constexpr int kFewestOf40 = 6;
inline constexpr int kMostOf40 = 14;

struct Scores {
    int questions = 0;
    // byLength[n - 1]: questions whose right answer is the n-th longest. An
    // answer as long as another counts for every rank the two share, since
    // a reader picking by length could take either.
    std::array<int, 4> byLength{};
    // byPosition[n - 1]: questions whose right answer stands in position n.
    std::array<int, 4> byPosition{};

    Scores &operator+=(const Scores &other);
};

Scores Score(const QList<TestRecord> &records);

struct NamedTest {
    QString name;
    Scores scores;
};

// What each rule scores, per test and over all of them, as a table.
QString Report(const QList<NamedTest> &tests);

// One line per rule outside the bounds, naming the rule, the test and the
// score; none when the set is balanced. The bounds over all tests apply
// when more than one test is given.
QStringList Faults(const QList<NamedTest> &tests);

// The rule's name as the report and the faults write it.
QString LengthRule(int rank);
QString PositionRule(int position);

} // namespace AnswerBalance
