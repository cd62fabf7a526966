#pragma once

#include "toolkit/codepage.h"

#include <QString>

class TListView;
class TRichEdit;
struct TDictionaryStore;

// Every lower-case letter of Windows-1250 to its capital (ą to Ą, ż to Ż,
// a to A and the rest); other bytes as they are.
AnsiString UpperCaseAnsi(const AnsiString &text);

// An item became selected or unselected. The first selected entry replaces
// the view's text with its term and description; every further one is
// appended below a row of asterisks. Unselecting changes nothing.
void ShowSelectedEntry(TListView *list, TRichEdit *view, int index, bool selected);

// Reloads the whole dictionary and keeps the entries whose term, or with
// `inContent` also whose description, contains the key, ignoring the case of
// every letter.
void SearchDictionary(TDictionaryStore &store, const QString &fileName, const QString &key, bool inContent);

// The hidden commands: append the entry the page holds, delete the selected
// ones; each then rewrites the file from the list.
void AddDictionaryEntry(TDictionaryStore &store, const QString &fileName, const QString &term,
                        const QString &description);
void DeleteSelectedEntries(TDictionaryStore &store, const QString &fileName);
