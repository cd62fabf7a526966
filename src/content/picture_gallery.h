// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TImage;
class TRichEdit;

// The body-language drawings with their commentaries: picture n is the
// file AppDir + "jp/<n>.jpg", its commentary the course document 2000 + n.
struct TPictureGallery {
    int Current = 1;                     // picture on show, 1 to Count
    TImage *PictureView = nullptr;       // not owned
    TRichEdit *CommentaryView = nullptr; // not owned
    int Count = 27;
};

// A step: the commentary view is emptied, then picture and commentary of
// the new position are loaded, also when the position did not move. A
// picture that cannot be loaded raises the file error after Current has
// moved; the old drawing stays and the commentary stays empty.
void Next(TPictureGallery &gallery);
void Previous(TPictureGallery &gallery);

// Picture n and its commentary, without moving Current or emptying the view first.
void ShowPicture(TPictureGallery &gallery, int picture);
