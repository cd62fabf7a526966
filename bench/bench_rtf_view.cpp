// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading the largest course lesson into a text view, against Qt's own HTML
// import of the same content in the same run.
//
//   build/release/bench/bench_rtf_view [rounds]

#include "content/content_loader.h"
#include "toolkit/message_box.h"
#include "toolkit/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double MedianMicroseconds(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    times.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void LayOut(QTextEdit &view)
{
    // Ask for the size: the whole document gets laid out at the view's width.
    view.document()->documentLayout()->documentSize();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, atoi(argv[1])) : 200;
    SetMessageBoxPresenter([](const TMessageBoxRequest &) { return IDOK; });

    int largest = 0;
    QByteArray rtf;
    for (int number = 1000; number <= 1042; ++number) {
        if (const auto stream = LoadContentResource(number); stream && stream->Size() > rtf.size()) {
            rtf = stream->Memory();
            largest = number;
        }
    }
    if (rtf.isEmpty()) {
        std::fprintf(stderr, "no lesson found\n");
        return 1;
    }

    TRichEdit rtfView;
    rtfView.resize(506, 412);
    rtfView.LoadFromBytes(rtf);
    const QString html = rtfView.document()->toHtml();
    QTextEdit htmlView;
    htmlView.resize(506, 412);
    htmlView.setUndoRedoEnabled(false);
    // Shown, as on the page: a hidden view defers its layout.
    rtfView.show();
    htmlView.show();

    // Warm both paths once (fonts, glyph caches).
    htmlView.setHtml(html);
    LayOut(rtfView);
    LayOut(htmlView);

    const double rtfImport = MedianMicroseconds(rounds, [&] { rtfView.LoadFromBytes(rtf); });
    const double htmlImport = MedianMicroseconds(rounds, [&] { htmlView.setHtml(html); });
    const double rtfShown = MedianMicroseconds(rounds, [&] {
        rtfView.LoadFromBytes(rtf);
        LayOut(rtfView);
    });
    const double htmlShown = MedianMicroseconds(rounds, [&] {
        htmlView.setHtml(html);
        LayOut(htmlView);
    });

    std::printf("document %d: %lld bytes of RTF, %lld characters of HTML, %d rounds (medians)\n", largest,
                static_cast<long long>(rtf.size()), static_cast<long long>(html.size()), rounds);
    std::printf("%-28s %10s %10s %8s\n", "", "RTF (us)", "HTML (us)", "ratio");
    std::printf("%-28s %10.1f %10.1f %8.2f\n", "import", rtfImport, htmlImport, rtfImport / htmlImport);
    std::printf("%-28s %10.1f %10.1f %8.2f\n", "import and layout", rtfShown, htmlShown, rtfShown / htmlShown);
    std::printf("goal: ratio at most 1.00 (no slower than Qt's own HTML import)\n");
    return 0;
}
