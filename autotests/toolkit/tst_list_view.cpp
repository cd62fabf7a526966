#include "toolkit/list_view.h"

#include <QSignalSpy>
#include <QTest>

class TestListView : public QObject
{
    Q_OBJECT
private:
    TListView *view = nullptr;

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = view->visualRect(view->Items()->index(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    static QList<QPair<int, bool>> Notes(const QSignalSpy &spy)
    {
        QList<QPair<int, bool>> notes;
        for (const QList<QVariant> &args : spy)
            notes.append({args[0].toInt(), args[1].toBool()});
        return notes;
    }

private slots:
    void init()
    {
        view = new TListView;
        view->resize(200, 300);
        for (const char *term : {"alfa", "beta", "gamma", "delta", "epsilon"})
            view->Items()->Add(term);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    void cleanup() { delete view; }

    void plainClickClearsTheOthersFirst()
    {
        QSignalSpy spy(view, &TListView::OnSelectItem);
        ClickRow(1);
        ClickRow(3);
        QCOMPARE(Notes(spy), (QList<QPair<int, bool>>{{1, true}, {1, false}, {3, true}}));
        QCOMPARE(view->SelCount(), 1);
        QCOMPARE(view->Selected(), 3);
    }

    void ctrlAddsAndRemoves()
    {
        ClickRow(0);
        QSignalSpy spy(view, &TListView::OnSelectItem);
        ClickRow(2, Qt::ControlModifier);
        ClickRow(4, Qt::ControlModifier);
        ClickRow(2, Qt::ControlModifier);
        QCOMPARE(Notes(spy), (QList<QPair<int, bool>>{{2, true}, {4, true}, {2, false}}));
        QCOMPARE(view->SelCount(), 2);
        QCOMPARE(view->Selected(), 0);
    }

    void shiftSelectsARange()
    {
        ClickRow(1);
        QSignalSpy spy(view, &TListView::OnSelectItem);
        ClickRow(3, Qt::ShiftModifier);
        QCOMPARE(Notes(spy), (QList<QPair<int, bool>>{{2, true}, {3, true}}));
        QCOMPARE(view->SelCount(), 3);
    }

    void plainClickOnASelectedItemKeepsIt()
    {
        ClickRow(1);
        ClickRow(2, Qt::ControlModifier);
        QSignalSpy spy(view, &TListView::OnSelectItem);
        ClickRow(2);
        QCOMPARE(Notes(spy), (QList<QPair<int, bool>>{{1, false}}));
        QCOMPARE(view->Selected(), 2);
    }

    void listOperations()
    {
        view->SetSelected(1, true);
        view->SetSelected(3, true);
        view->DeleteSelected();
        QCOMPARE(view->Items()->Count(), 3);
        QCOMPARE(view->Items()->Item(1).Caption, AnsiString("gamma"));
        view->Items()->Delete(0);
        QCOMPARE(view->Items()->Item(0).Caption, AnsiString("gamma"));
        view->Items()->Filter([](const TListItem &item) { return item.Caption.contains('p'); });
        QCOMPARE(view->Items()->Count(), 1);
        QCOMPARE(view->Items()->Item(0).Caption, AnsiString("epsilon"));
        QCOMPARE(view->model()->data(view->model()->index(0, 0)).toString(), QString("epsilon"));
    }
};

QTEST_MAIN(TestListView)
#include "tst_list_view.moc"
