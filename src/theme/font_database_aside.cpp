#include "theme/font_database_aside.h"

#include <QFontDatabase>
#include <QThreadPool>

namespace lectorio {

// The font database is safe to use from any thread; the first use on the
// interface thread waits for this one if it has not finished.
void fillFontDatabaseAside()
{
    QThreadPool::globalInstance()->start([] { (void)QFontDatabase::families(); });
}

} // namespace lectorio
