// The list box of our platform layer on its own: update nesting, the
// selection it reports, and refills that report none.

#include "listbox.h"
#include "support.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

using platform::ListBox;

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void nestedUpdatesRedrawOnceAtTheOutermostEnd();
    void anUnmatchedEndChangesNothing();
    void anUpdateGuardEndsTheUpdateWhenARefillFails();
    void reportsTheSelectedBytesAsAdded();
};

// The model's reset signal stands for a redraw. The inner end must leave updates off and send
// nothing; the outer one turns them on and sends one reset for all three items, however many calls
// added them.
void TestListBox::nestedUpdatesRedrawOnceAtTheOutermostEnd()
{
    ListBox list;
    QSignalSpy resets(&list.items(), &QAbstractItemModel::modelReset);
    list.beginUpdate();
    list.beginUpdate();
    list.items().add("a");
    list.items().addStrings(std::vector<std::string>{"b", "c"});
    list.endUpdate();
    QVERIFY(!list.updatesEnabled());
    QCOMPARE(resets.count(), 0);
    list.endUpdate();
    QVERIFY(list.updatesEnabled());
    QCOMPARE(resets.count(), 1);
    QCOMPARE(list.items().count(), std::size_t(3));
    QCOMPARE(list.model()->rowCount(), 3);
}

// A stray end must not push the nesting depth below zero, or the next beginUpdate would only bring
// it back to zero and leave updates enabled.
void TestListBox::anUnmatchedEndChangesNothing()
{
    ListBox list;
    QSignalSpy resets(&list.items(), &QAbstractItemModel::modelReset);
    list.endUpdate();
    QVERIFY(list.updatesEnabled());
    QCOMPARE(resets.count(), 0);
    // The next update still nests from zero.
    list.beginUpdate();
    QVERIFY(!list.updatesEnabled());
    list.items().add("a");
    list.endUpdate();
    QVERIFY(list.updatesEnabled());
    QCOMPARE(resets.count(), 1);
}

void TestListBox::anUpdateGuardEndsTheUpdateWhenARefillFails()
{
    ListBox list;
    try {
        platform::ListBoxUpdate update(list);
        list.items().add("a");
        // Unwinding destroys the guard before the handler is entered, so the update has ended by
        // the checks below. The item added before the throw stays, hence one row.
        throw std::runtime_error("Out of memory");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(list.updatesEnabled());
    QCOMPARE(list.model()->rowCount(), 1);

    // And the next refill redraws as usual.
    {
        platform::ListBoxUpdate update(list);
        list.items().clear();
    }
    QVERIFY(list.updatesEnabled());
    QCOMPARE(list.model()->rowCount(), 0);
}

void TestListBox::reportsTheSelectedBytesAsAdded()
{
    // Bytes that are not UTF-8 show as replacement characters but are
    // reported as they were added.
    const std::vector<std::string> items = {"ok", "\xFF\xFE", "\xE1\x9E"};
    ListBox list;
    list.items().addStrings(items);
    list.resize(200, 200);
    list.show();
    // Clicks are aimed at row rectangles, so the list has to be on screen and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &ListBox::selectionChange);
    // No row follows itself, so each click moves the selection and three clicks make three
    // signals. Rows 1 and 2 hold the bytes that are not UTF-8, which would come back changed if
    // the text had passed through a QString.
    for (int row : {1, 2, 0}) {
        const QModelIndex index = list.items().index(row);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(index).center());
        QCOMPARE(list.selectedText(), items[static_cast<std::size_t>(row)]);
        QCOMPARE(list.itemIndex(), row);
    }
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.first().first().toBool(), true);
}

TEVORIN_TEST_MAIN(TestListBox)
#include "tst_listbox.moc"
