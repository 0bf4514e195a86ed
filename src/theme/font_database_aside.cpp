#include "theme/font_database_aside.h"

#include <QFontDatabase>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

#include <future>
#include <thread>

namespace lectorio {

namespace {

std::shared_future<void> &fontConfiguration()
{
    static std::shared_future<void> read;
    return read;
}

} // namespace

void readFontConfigurationAside()
{
    // The toolkit's own start of the configuration then finds it loaded.
    std::packaged_task<void()> read([] { FcInit(); });
    fontConfiguration() = read.get_future().share();
    std::thread(std::move(read)).detach();
}

void awaitFontConfiguration()
{
    if (fontConfiguration().valid())
        fontConfiguration().wait();
}

// The font database is safe to use from any thread; the first use on the
// interface thread waits for this one if it has not finished.
void fillFontDatabaseAside(std::function<void()> then)
{
    QThreadPool::globalInstance()->start([read = fontConfiguration(), then = std::move(then)] {
        if (read.valid())
            read.wait();
        (void)QFontDatabase::families();
        if (then)
            then();
    });
}

} // namespace lectorio
