// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "globals.h"

#include "startup_trace.h"
#include "content/document_pager.h"
#include "content/picture_gallery.h"
#include "dictionary/dictionary_store.h"
#include "quiz/quiz_engine.h"

namespace {

template <class T>
T *Create(const char *name, T initial = T())
{
    RecordStartupStep(QString::fromLatin1(name));
    return new T(initial);
}

TDocumentPager Pager(int lastPosition, int resourceBase)
{
    TDocumentPager pager;
    pager.Current = 1;
    pager.LastPosition = lastPosition;
    pager.ResourceBase = resourceBase;
    return pager;
}

} // namespace

// Definition order is creation order. Never released: they end with the process.
TQuizEngine *Quiz = Create<TQuizEngine>("Quiz");
TPictureGallery *Gallery = Create<TPictureGallery>("Gallery");
TDocumentPager *Lessons = Create<TDocumentPager>("Lessons", Pager(42, 1000));
TDocumentPager *Tasks = Create<TDocumentPager>("Tasks", Pager(6, 1100));
TDictionaryStore *Dictionary = Create<TDictionaryStore>("Dictionary");

TForm1 *Form1 = nullptr;
TForm2 *Form2 = nullptr;
