// Once large blocks are returned when freed, a large block freed earlier no
// longer makes the next large block come from the heap, and freeing a large
// block hands its pages back at once.

#include "platform/freed_memory.h"
#include "support/test_registry.h"

#include <QTest>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace lectorio;

class FreedMemoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLargeBlockHasPagesOfItsOwnAfterALargerOneWasFreed()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer keeps a heap of its own");
#elif defined(__GLIBC__)
        returnLargeBlocksWhenFreed();
        constexpr std::size_t kLarger = 8 * 1024 * 1024;
        constexpr std::size_t kLarge = 4 * 1024 * 1024;
        // Left to itself the library would now take blocks up to 8 MB from the heap.
        char *volatile larger = static_cast<char *>(std::malloc(kLarger));
        QVERIFY(larger);
        std::memset(larger, 1, kLarger);
        std::free(larger);

        const std::size_t before = mallinfo2().hblkhd;
        char *volatile large = static_cast<char *>(std::malloc(kLarge));
        QVERIFY(large);
        std::memset(large, 1, kLarge);
        const std::size_t during = mallinfo2().hblkhd;
        std::free(large);
        const std::size_t after = mallinfo2().hblkhd;
        QVERIFY2(during >= before + kLarge, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(during)));
        QCOMPARE(after, before);
#else
        QSKIP("the C library's heap bounds are glibc's");
#endif
    }
};

LECTORIO_TEST(FreedMemoryTest)

#include "freed_memory_test.moc"
