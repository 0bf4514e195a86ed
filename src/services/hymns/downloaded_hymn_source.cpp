/*
 * Gives the base source an initialize() that finishes without loading anything.
 */
#include "services/hymns/downloaded_hymn_source.h"

namespace lectorio {

QCoro::Task<> DownloadedHymnSource::initialize()
{
    co_return;
}

} // namespace lectorio
