/*
 * Steers glibc's allocator towards giving memory back to the system; with another C library the
 * allocator calls compile to nothing.
 */
#include "platform/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QAbstractEventDispatcher>
#include <QThreadPool>

#include <memory>

namespace lectorio {

namespace {

bool waitingForIdle = false;

} // namespace

void returnFreedMemoryWhenIdle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // Requests made while one is waiting share it. A thread without an event dispatcher has no
    // idle moment to wait for.
    if (waitingForIdle || !dispatcher)
        return;
    waitingForIdle = true;
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [waiting] {
        // The connection stays, so the next time the loop is about to block this is tried again.
        if (QThreadPool::globalInstance()->activeThreadCount() > 0)
            return;
        waitingForIdle = false;
        QObject::disconnect(*waiting);
        returnFreedMemory();
    });
}

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void returnLargeBlocksWhenFreed()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
#endif
}

} // namespace lectorio
