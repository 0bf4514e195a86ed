#pragma once

// Points the built-in assets at a temporary folder while it lives, for
// translations that have no real data (the program's caches keep what they
// read, so tests use ids that no other test reads).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace lectorio::test {

class FixtureAssets final {
public:
    FixtureAssets();
    // The build's assets without the named folders ("tagged_text"): a build that does not ship them.
    explicit FixtureAssets(const QStringList &builtInExcept);
    ~FixtureAssets();
    FixtureAssets(const FixtureAssets &) = delete;
    FixtureAssets &operator=(const FixtureAssets &) = delete;

    // Writes a file under the assets folder ("bible/translations/rv/index.json").
    void write(const QString &relative, const QByteArray &bytes);
    [[nodiscard]] QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
    QByteArray _previous;
};

} // namespace lectorio::test
