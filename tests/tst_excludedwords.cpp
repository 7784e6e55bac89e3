/*
 * Checks the word list that excludedWordList() returns: its length, three words at fixed places,
 * and that no entry is empty or holds a space. Adding or removing a word means changing the count
 * of 83 here too.
 */
#include "excludedwords.h"

#include <QTest>

#include <string_view>
#include <vector>

// The very frequent words that the concordance leaves out and the About
// window shows.
class TestExcludedWords : public QObject {
    Q_OBJECT
private slots:
    void listHasTheWordsInOrder();
};

void TestExcludedWords::listHasTheWordsInOrder()
{
    const std::vector<std::string_view> words = tevorin::excludedWordList();
    QCOMPARE(words.size(), std::size_t(83));
    QCOMPARE(words.front(), std::string_view("ការ"));
    QCOMPARE(words[2], std::string_view("ក្នុង"));
    QCOMPARE(words.back(), std::string_view("ឬ"));
    for (std::string_view word : words)
        QVERIFY(!word.empty() && word.find(' ') == std::string_view::npos);
}

QTEST_APPLESS_MAIN(TestExcludedWords)
#include "tst_excludedwords.moc"
