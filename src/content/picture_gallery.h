#pragma once

class TImage;
class TRichEdit;

// The body-language drawings with their commentaries.
struct TPictureGallery {
    int Current = 1;                     // picture on show, 1 to Count
    TImage *PictureView = nullptr;       // not owned
    TRichEdit *CommentaryView = nullptr; // not owned
    int Count = 27;
};
