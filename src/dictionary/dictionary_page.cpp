#include "dictionary_page.h"

#include "dictionary_store.h"
#include "toolkit/list_view.h"
#include "toolkit/rich_edit.h"

#include <array>
#include <cstring>

namespace {

std::array<unsigned char, 256> BuildUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = static_cast<unsigned char>(byte);
        const QChar ch = Toolkit::DecodeByte(static_cast<unsigned char>(byte), Toolkit::kPolishCodePage);
        const QChar upper = ch.toUpper();
        if (upper == ch)
            continue;
        bool complete = false;
        const QByteArray encoded = Toolkit::EncodeText(QString(upper), Toolkit::kPolishCodePage, &complete);
        if (complete && encoded.size() == 1)
            table[byte] = static_cast<unsigned char>(encoded[0]);
    }
    return table;
}

// The description as the view shows it: a line feed starts a new line.
QString ShownText(const AnsiString &text)
{
    return ToUnicode(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

const QString kSeparator = QString(44, u'*');

const std::array<unsigned char, 256> &UpperTable()
{
    static const std::array<unsigned char, 256> table = BuildUpperTable();
    return table;
}

void UpperCaseInto(const char *from, qsizetype size, char *to)
{
    const std::array<unsigned char, 256> &table = UpperTable();
    for (qsizetype i = 0; i < size; ++i)
        to[i] = static_cast<char>(table[static_cast<unsigned char>(from[i])]);
}

// Whether the upper-cased text contains the key (upper-cased already). The
// search asks this of every description, so the text is upper-cased into
// one buffer that lives on between the calls instead of a copy of its own.
bool ContainsUpperCased(const AnsiString &text, const AnsiString &upperKey)
{
    if (upperKey.isEmpty())
        return true;
    if (text.size() < upperKey.size())
        return false;
    static AnsiString scratch;
    if (scratch.size() < text.size())
        scratch.resize(text.size());
    char *upper = scratch.data();
    UpperCaseInto(text.constData(), text.size(), upper);
    return memmem(upper, text.size(), upperKey.constData(), upperKey.size()) != nullptr;
}

} // namespace

AnsiString UpperCaseAnsi(const AnsiString &text)
{
    AnsiString upper(text.size(), Qt::Uninitialized);
    UpperCaseInto(text.constData(), text.size(), upper.data());
    return upper;
}

void ShowSelectedEntry(TListView *list, TRichEdit *view, int index, bool selected)
{
    if (!selected)
        return;
    if (list->SelCount() < 2) {
        const TListItem &first = list->Items()->Item(list->Selected());
        view->SetText(ToUnicode(first.Caption) + QStringLiteral("\n\n") + ShownText(first.SubItems.value(0)));
        return;
    }
    const TListItem &item = list->Items()->Item(index);
    view->AppendText(QStringLiteral("\n\n") + kSeparator + QStringLiteral("\n\n") + ToUnicode(item.Caption) +
                     QStringLiteral("\n\n") + ShownText(item.SubItems.value(0)));
}

void SearchDictionary(TDictionaryStore &store, const QString &fileName, const QString &key, bool inContent)
{
    if (!store.View)
        return;  // no list to narrow before the page was first opened
    LoadDictionary(store, fileName);
    const AnsiString upperKey = UpperCaseAnsi(ToAnsi(key));
    store.View->Items()->Filter([&](const TListItem &item) {
        return ContainsUpperCased(item.Caption, upperKey) ||
               (inContent && !item.SubItems.isEmpty() && ContainsUpperCased(item.SubItems.front(), upperKey));
    });
}

void AddDictionaryEntry(TDictionaryStore &store, const QString &fileName, const QString &term,
                        const QString &description)
{
    if (!store.View)
        return;
    // The view's text line by line, each line ended by CR LF, the last one too.
    AnsiString lines;
    if (!description.isEmpty()) {
        for (const QString &line : description.split(u'\n'))
            lines += ToAnsi(line) + "\r\n";
    }
    TListItem &item = store.View->Items()->Add(ToAnsi(term));
    item.SubItems = {lines, AnsiString()};
    SaveDictionary(store, fileName);
}

void DeleteSelectedEntries(TDictionaryStore &store, const QString &fileName)
{
    if (!store.View)
        return;
    store.View->DeleteSelected();
    SaveDictionary(store, fileName);
}
