#pragma once

#include <QString>

namespace lectorio::local {

class LocalBackend;

// What a hand-run server offers before it listens: the program's tables and
// functions and the sample packs. Safe to run again on a database it filled.
void prepareHandRunServer(LocalBackend &backend, const QString &assetsDir);

// Once it listens: this build as the latest published, so the program's
// update check finds nothing newer.
void publishThisBuild(LocalBackend &backend);

} // namespace lectorio::local
