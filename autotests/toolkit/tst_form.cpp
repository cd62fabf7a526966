// SPDX-FileCopyrightText: 2026 Amorelle 2 contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/application.h"
#include "toolkit/form.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

// What the window system is shown: the window's state and size each time
// the window is mapped.
class RecordingForm : public TForm
{
public:
    struct Mapping {
        Qt::WindowStates state;
        QSize size;
    };
    QList<Mapping> mappings;

protected:
    void showEvent(QShowEvent *event) override
    {
        mappings.append({windowState(), size()});
        TForm::showEvent(event);
    }
};

} // namespace

class TestForm : public QObject
{
    Q_OBJECT
private slots:
    // From maximised to a framed window of its own size, as the maximise
    // hot spot asks for it: the window is mapped again only once, already
    // out of the maximised state and at its new size (a compositor holding
    // it maximised ends the program over a size that differs), in the
    // middle of its screen.
    void framedAfterMaximisedIsMappedNormalAndCentred()
    {
        TApplication application;
        RecordingForm form;
        form.SetBorderStyle(bsNone);
        form.SetWindowState(wsMaximized);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.mappings.clear();

        form.SetBorderStyle(bsSingle);
        form.SetWindowState(wsNormal);
        form.SetClientWidth(400);
        form.SetClientHeight(300);
        QTRY_VERIFY(form.isVisible());
        QCOMPARE(form.mappings.size(), 1);
        QCOMPARE(form.mappings[0].state, Qt::WindowNoState);
        QCOMPARE(form.mappings[0].size, QSize(400, 300));
        const QRect area = form.screen()->availableGeometry();
        QCOMPARE(form.geometry().center(), area.center());
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }

    // And back: mapped once, maximised, no longer of a fixed size.
    void borderlessAgainIsMappedMaximised()
    {
        TApplication application;
        RecordingForm form;
        form.SetBorderStyle(bsSingle);
        form.SetClientWidth(400);
        form.SetClientHeight(300);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.mappings.clear();

        form.SetBorderStyle(bsNone);
        form.SetWindowState(wsMaximized);
        QTRY_VERIFY(form.isVisible());
        QCOMPARE(form.mappings.size(), 1);
        QCOMPARE(form.mappings[0].state, Qt::WindowMaximized);
        QCOMPARE(form.WindowState(), wsMaximized);
        QCOMPARE(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    // A window closed right after its frame changed stays closed.
    void closedWhileReframingStaysHidden()
    {
        TApplication application;
        TForm owner;
        application.RegisterForm(&owner);
        TForm form;
        application.RegisterForm(&form);
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SetBorderStyle(bsSingle);
        form.Close();
        QCoreApplication::processEvents();
        QVERIFY(!form.isVisible());
        QVERIFY(!form.Visible());
        application.FormDestroyed(&form);
        application.FormDestroyed(&owner);
    }
};

QTEST_MAIN(TestForm)
#include "tst_form.moc"
