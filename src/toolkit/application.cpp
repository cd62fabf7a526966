// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "accessibility.h"

#include "exceptions.h"
#include "focus.h"
#include "form.h"
#include "message_box.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <thread>

TApplication *Application = nullptr;

namespace {

// The faces the course was designed with, mapped to Debian's metric-compatible fonts.
void InstallFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

// Joined at the latest when the program ends.
struct FontSetUpThread {
    std::thread thread;
    ~FontSetUpThread()
    {
        if (thread.joinable())
            thread.join();
    }
};

FontSetUpThread &FontSetUp()
{
    static FontSetUpThread setUp;
    return setUp;
}

} // namespace

namespace Toolkit {

bool LoadQtTranslation(QObject *owner, const QString &folder)
{
    // The course is Polish whatever the system's language: Qt's own texts
    // (the edit fields' menus, the boxes' buttons) are too.
    bool loaded = false;
    for (const QString &catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")}) {
        auto *translator = new QTranslator(owner);
        if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), catalogue, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            loaded = true;
        } else {
            // Missing: the texts stay English.
            delete translator;
        }
    }
    return loaded;
}

void StartFontSetUp()
{
    // Qt's font database takes the configuration fontconfig made current;
    // made twice, one of them is thrown away.
    if (!FontSetUp().thread.joinable())
        FontSetUp().thread = std::thread([] { FcInit(); });
}

void FinishFontSetUp()
{
    if (FontSetUp().thread.joinable())
        FontSetUp().thread.join();
}

qreal FittingScale(QSize device, qreal scale, QSize content)
{
    if (scale <= 1 || content.isEmpty() || device.isEmpty())
        return scale;
    if (device.width() / scale >= content.width() && device.height() / scale >= content.height())
        return scale;
    const qreal fits = std::min(qreal(device.width()) / content.width(), qreal(device.height()) / content.height());
    // A thousandth below, so that rounding never makes the screen a pixel
    // too small.
    return std::clamp(std::floor(fits * 1000) / 1000, qreal(1), scale);
}

std::unique_ptr<QApplication> MakeApplication(int &argc, char **argv, QSize content)
{
    auto application = std::make_unique<QApplication>(argc, argv);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return application;
    const qreal scale = screen->devicePixelRatio();
    const QSize device = screen->availableGeometry().size() * scale;
    const qreal fitting = FittingScale(device, scale, content);
    if (fitting >= scale)
        return application;
    // Qt's own factor is the desktop's times this one; what is set here is
    // for this program alone, not for the programs it starts.
    const QByteArray before = qgetenv("QT_SCALE_FACTOR");
    bool given = false;
    qreal factor = before.toDouble(&given);
    if (!given || factor <= 0)
        factor = 1;
    application.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor * fitting / scale, 'g', 12));
    application = std::make_unique<QApplication>(argc, argv);
    if (before.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", before);
    return application;
}

} // namespace Toolkit

TApplication::TApplication()
{
    Application = this;
    Toolkit::FinishFontSetUp();
    InstallFontSubstitutes();
    Toolkit::LoadQtTranslation(this, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    InstallAccessibility();
    Toolkit::InstallFocusMark();
}

TApplication::~TApplication()
{
    // The last made first: a form drawn inside the main one goes with it.
    while (!m_forms.isEmpty())
        delete m_forms.takeLast();
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetTitle(const QString &title)
{
    // Not the application's display name: Linux desktops would append it to
    // every window title.
    m_title = title;
}

void TApplication::RegisterForm(TForm *form)
{
    m_forms.append(form);
    if (!m_mainForm)
        m_mainForm = form;
}

void TApplication::FormDestroyed(TForm *form)
{
    m_forms.removeOne(form);
    if (m_mainForm == form)
        m_mainForm = nullptr;
}

void TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

int TApplication::MessageBox(const QString &text, const QString &caption, int flags)
{
    return ShowMessageBox(text, caption, flags);
}

void TApplication::HandleException()
{
    ShowException(CurrentExceptionMessage());
}

void TApplication::ShowException(const QString &message)
{
    MessageBox(ErrorBoxText(message), m_title, MB_OK | MB_ICONERROR);
}

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString CurrentExceptionMessage()
{
    try {
        throw;
    } catch (const Exception &e) {
        return e.Message();
    } catch (...) {
        return {};
    }
}
