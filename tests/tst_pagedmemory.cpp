#include "pagedmemory.h"

#include <QTest>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TestPagedMemory : public QObject {
    Q_OBJECT
private slots:
    void largeBuffersStayInTheHeap();
};

void TestPagedMemory::largeBuffersStayInTheHeap()
{
#if defined(TEVORIN_SANITIZED)
    // A sanitizer's heap replaces the C library's and ignores its thresholds.
    QSKIP("A sanitizer's heap ignores the C library's thresholds");
#elif defined(__GLIBC__)
    tevorin::keepLargeBuffersInHeap();
    // A text of a large entry in the verse pane: buffers of about a megabyte.
    for (std::size_t size : {std::size_t(1) << 20, std::size_t(3) << 20}) {
        const struct mallinfo2 before = mallinfo2();
        void *buffer = std::malloc(size);
        QVERIFY(buffer);
        std::memset(buffer, 1, size);
        const struct mallinfo2 holding = mallinfo2();
        // Served by the heap, not by a mapping of its own.
        QCOMPARE(holding.hblks, before.hblks);
        std::free(buffer);
        // Its pages stay with the heap for the next buffer.
        const struct mallinfo2 after = mallinfo2();
        QCOMPARE(after.arena, holding.arena);
        QVERIFY(after.fordblks >= size);
    }
#else
    QSKIP("The heap's thresholds are the GNU C library's");
#endif
}

QTEST_APPLESS_MAIN(TestPagedMemory)
#include "tst_pagedmemory.moc"
