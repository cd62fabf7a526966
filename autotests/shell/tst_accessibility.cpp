#include "shell/about_box.h"
#include "shell/main_window.h"
#include "testing/message_box_recorder.h"
#include "toolkit/application.h"

#include <QAccessible>
#include <QTest>

class TestAccessibility : public QObject
{
    Q_OBJECT
private:
    TApplication *application = nullptr;
    MessageBoxRecorder stray;

private slots:
    void initTestCase()
    {
        application = new TApplication;
        application->CreateForm(Form1);
        application->CreateForm(Form2);
        Form1->Show();
    }
    void cleanupTestCase()
    {
        QVERIFY2(stray.boxes.isEmpty(), qPrintable(stray.Texts()));
        delete application;
    }

    void hotSpotsHaveTheirPaintedNames_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("forum") << "Label51" << "Forum" << int(QAccessible::Link);
        QTest::newRow("articles") << "Label8" << "Artykuły" << int(QAccessible::Link);
        QTest::newRow("about") << "Label111" << "O programie" << int(QAccessible::Button);
        QTest::newRow("minimise") << "Label9" << "Minimalizuj" << int(QAccessible::Button);
        QTest::newRow("maximise") << "Label12" << "Maksymalizuj" << int(QAccessible::Button);
        QTest::newRow("close") << "Label13" << "Zamknij" << int(QAccessible::Button);
        QTest::newRow("home page") << "Label110" << "Strona główna" << int(QAccessible::Link);
        QTest::newRow("tab") << "Label3" << "Mowa Ciała" << int(QAccessible::Button);
        QTest::newRow("small button") << "Label140" << "Następne pytanie" << int(QAccessible::Button);
        QTest::newRow("lesson link") << "Label22" << "Lekcja 1 - Twoja postawa" << int(QAccessible::Link);
        QTest::newRow("reader link") << "Label79" << "następna" << int(QAccessible::Link);
    }
    void hotSpotsHaveTheirPaintedNames()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(Form1->findChild<TLabel *>(control));
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(int(face->role()), role);
        QVERIFY(face->actionInterface());
        QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // Every control a person clicks is announced as a link or a button with a name.
    void everyClickableLabelIsNamed()
    {
        int checked = 0;
        for (TForm *form : {static_cast<TForm *>(Form1), static_cast<TForm *>(Form2)}) {
            for (TLabel *label : form->findChildren<TLabel *>()) {
                if (label->cursor().shape() != Qt::PointingHandCursor)
                    continue;
                QAccessibleInterface *face = QAccessible::queryAccessibleInterface(label);
                QVERIFY2(face->role() == QAccessible::Link || face->role() == QAccessible::Button,
                         qPrintable(label->objectName()));
                QVERIFY2(!face->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(label->objectName()));
                ++checked;
            }
        }
        QVERIFY(checked > 70);
    }

    // Hidden buttons would save or rewrite files: "Usuń" after a search
    // would leave only the entries on show in the dictionary file.
    void hiddenControlsOfferNothingToPress_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"Button1", "Button2", "Button3", "Button4", "Button8"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void hiddenControlsOfferNothingToPress()
    {
        QFETCH(QString, name);
        QTest::mouseClick(Form1->Label5, Qt::LeftButton);  // the dictionary page open, its list loaded
        auto *button = Form1->findChild<TButton *>(name);
        QVERIFY(button);
        QVERIFY(!button->isVisible());
        bool clicked = false;
        connect(button, &QAbstractButton::clicked, this, [&] { clicked = true; });
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face->state().invisible);
        QVERIFY(face->actionInterface());
        QCOMPARE(face->actionInterface()->actionNames(), QStringList());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(50);
        QVERIFY(!clicked);
        // Its name still reads as on the button, for a tool that lists it.
        QCOMPARE(face->text(QAccessible::Name), button->text());
    }

    void hiddenLabelOffersNothingToPress()
    {
        Form1->Label15->hide();
        QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(Form1->Label15);
        QCOMPARE(tab->actionInterface()->actionNames(), QStringList());
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        Form1->Label15->show();
        QVERIFY(Form1->ScrollBox6->children().last() != Form1->ScrollBox2);
        QCOMPARE(tab->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }

    void pressActsLikeAClick()
    {
        QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(Form1->Label15);
        tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Form1->ScrollBox6->children().last(), Form1->ScrollBox2);
        QCOMPARE(Form1->Label15->FontColor(), clWhite);
        QVERIFY(Form1->Image15->PictureFile().endsWith("button_on.bmp"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
