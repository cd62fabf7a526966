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

#include <fontconfig/fontconfig.h>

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
    // Each form takes itself off the list as it goes; work on a copy.
    const QList<TForm *> forms = m_forms;
    qDeleteAll(forms);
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
    struct Showing {
        int &boxes;
        explicit Showing(int &boxes) : boxes(boxes) { ++boxes; }
        ~Showing() { --boxes; }
    } showing(m_errorBoxes);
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
