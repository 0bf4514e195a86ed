#pragma once

// The hand-made edition fixtures of tests/fixtures/editions: a few verses of
// John 1 and Genesis 1 and 31 in each edition, and small readings,
// coverage, versification and notes files.

#include <QByteArray>
#include <QString>

namespace lectorio::test {

// The fixture file's bytes ("readings/john.json", "bibles/wlc/books/genesis.json").
[[nodiscard]] QByteArray editionsFixture(const QString &relative);

// One verse's text in an edition fixture ("" when the fixture lacks it).
[[nodiscard]] QString editionsFixtureVerse(const QString &edition, const QString &book, int chapter, int verse);

// Forgets every process-wide read of the readings, coverage, maps and notes.
void resetEditionLoaders();

} // namespace lectorio::test
