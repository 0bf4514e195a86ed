#pragma once

// The program's client on a local backend holding the sample lexicon rows,
// with the number of reads each table was sent.

#include "support/local_backend_env.h"

#include <QHash>
#include <QString>

#include <memory>

namespace lectorio::test {

class LexiconBackend final {
public:
    LexiconBackend();
    ~LexiconBackend();
    LexiconBackend(const LexiconBackend &) = delete;
    LexiconBackend &operator=(const LexiconBackend &) = delete;

    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    [[nodiscard]] int reads(const QString &table) const { return _reads->value(table); }
    [[nodiscard]] int totalReads() const;

private:
    LocalBackendEnv _backend;
    QByteArray _previousUrl;
    std::shared_ptr<QHash<QString, int>> _reads = std::make_shared<QHash<QString, int>>();
};

} // namespace lectorio::test
