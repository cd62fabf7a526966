#pragma once

class TListView;

// The dictionary: its entries live as the items of the page's list view.
struct TDictionaryStore {
    TListView *View = nullptr;  // not owned
    int Count = 0;              // records read by the last load that completed
};
