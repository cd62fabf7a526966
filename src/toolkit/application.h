// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class TForm;

// The program's application object: its title, its main window and the
// top-level error box. Lives beside the QApplication that runs the loop.
class TApplication : public QObject
{
    Q_OBJECT
public:
    TApplication();
    ~TApplication() override;

    const QString &Title() const { return m_title; }
    void SetTitle(const QString &title);

    // The first form created is the main form: closing it ends the program.
    template <class T>
    void CreateForm(T *&reference)
    {
        reference = nullptr;
        T *form = new T();
        reference = form;
        RegisterForm(form);
    }
    TForm *MainForm() const { return m_mainForm; }
    void RegisterForm(TForm *form);
    // A form going away on its own.
    void FormDestroyed(TForm *form);

    // Shows the main form and runs the message loop until it closes.
    void Run();
    void Terminate();

    int MessageBox(const QString &text, const QString &caption, int flags);

    // The top-level error box for the exception being handled; call it
    // from a catch block.
    void HandleException();
    void ShowException(const QString &message);

private:
    QString m_title;
    TForm *m_mainForm = nullptr;
    QList<TForm *> m_forms;
};

extern TApplication *Application;

class QApplication;

namespace Toolkit {

// The scale at which a picture of `content` pixels fits on a screen of
// `device` pixels that the desktop shows at `scale`: that scale where the
// picture fits already, else the largest at which it fits, never below 1.
qreal FittingScale(QSize device, qreal scale, QSize content);

// Makes the application object. Where the desktop's scale leaves the
// primary screen smaller than `content` in device-independent pixels, Qt
// is started again at the fitting scale: Qt takes its scale once, before
// any window exists.
std::unique_ptr<QApplication> MakeApplication(int &argc, char **argv, QSize content);

// Reads the system's font configuration on a thread of its own. Called
// before the QApplication is made, it runs while the window system
// connects, and the window's first text no longer waits for it; the
// application object waits for it to end before any form is made.
void StartFontSetUp();
void FinishFontSetUp();

// Installs Qt's Polish translation from the folder, owned by owner; false
// when none is there, and Qt's texts stay English.
bool LoadQtTranslation(QObject *owner, const QString &folder);

} // namespace Toolkit

// The text of the error box: a "." is added when the message is not empty
// and its last character sorts after ".".
QString ErrorBoxText(const QString &message);

// The message of the exception being handled: an Exception's own text,
// empty for anything else.
QString CurrentExceptionMessage();

// Runs an event handler; whatever escapes it is shown in the error box and
// the program goes on.
template <class F>
void Guarded(F &&handler)
{
    try {
        handler();
    } catch (...) {
        if (Application)
            Application->HandleException();
    }
}
