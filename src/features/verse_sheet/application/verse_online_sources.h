#pragma once

// What the verse sheet's online sections have loaded, kept on the sheet so
// that rebuilding a tab loads nothing again: the catalogue's hymns of the
// last verse asked for (loaded again only for another verse), and the full
// letter catalogue, loaded once for the sheet's life.

#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class VerseOnlineSources final : public QObject {
    Q_OBJECT
public:
    // The owner's one instance, made on first use.
    [[nodiscard]] static VerseOnlineSources &of(QObject &owner);
    explicit VerseOnlineSources(QObject *parent = nullptr);

    // "book|chapter|verse" of the hymns loaded or loading; empty before the first.
    [[nodiscard]] const QString &hymnsKey() const { return _hymnsKey; }
    [[nodiscard]] bool hymnsLoading() const { return _hymnsLoading; }
    [[nodiscard]] const QList<Hymn> &hymns() const { return _hymns; }
    // The catalogue library the hymns' traditions come from; none when it failed or no hymn was found.
    [[nodiscard]] const std::optional<HymnLibrary> &hymnLibrary() const { return _hymnLibrary; }
    [[nodiscard]] int hymnLoads() const { return _hymnLoads; }
    // Starts a load when the verse is not the one last asked for.
    void ensureHymns(const QString &bookId, int chapter, int verse);

    [[nodiscard]] bool lettersStarted() const { return _lettersStarted; }
    [[nodiscard]] bool lettersLoading() const { return _lettersStarted && !_lettersDone; }
    // None while loading or when the load failed.
    [[nodiscard]] const std::optional<LetterLibrary> &letters() const { return _letters; }
    // Starts the one load of the full catalogue.
    void ensureLetters();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> _loadOnlineHymns(QPointer<VerseOnlineSources> self, QString key, QString bookId, int chapter,
                                          int verse);
    static QCoro::Task<> _loadLetters(QPointer<VerseOnlineSources> self);

    QString _hymnsKey;
    bool _hymnsLoading = false;
    QList<Hymn> _hymns;
    std::optional<HymnLibrary> _hymnLibrary;
    int _hymnLoads = 0;
    bool _lettersStarted = false;
    bool _lettersDone = false;
    std::optional<LetterLibrary> _letters;
};

} // namespace lectorio
