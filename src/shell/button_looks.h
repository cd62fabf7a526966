// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TImage;
class TLabel;

// Set while a hover or a press shows on some button, so that further mouse
// events do not load the same picture again. One for the whole program.
extern bool HoverLatch;

// Looks of a button made of a picture and its label:
// 0 pointer left a tab, 1 pointer over a tab, 2 tab on, 3 tab off,
// 4 small button released, 5 small button pressed. Other codes do nothing.
// A picture that cannot be loaded raises the file error; the label keeps
// its colour then, and a change of HoverLatch made before the load stands.
void SetButtonLook(TImage *image, TLabel *label, int code);

// The text links: pure red while the pointer moves over one, the course's
// dark red once it leaves.
void LinkMouseMove(TLabel *link);
void LinkMouseLeave(TLabel *link);
