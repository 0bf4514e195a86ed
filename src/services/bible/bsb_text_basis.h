#pragma once

#include "models/bible/text_basis_note.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// The BSB translators' notes on where a verse's English departs from the
// Masoretic Text, from the asset "assets/readings/bsb_text_basis.json"
// (which an asset pack may supply), read once per process.
class BsbTextBasis final {
public:
    using VerseNotes = QMap<int, QList<TextBasisNote>>;
    using ChapterNotes = QMap<int, VerseNotes>;

    // Book id → chapter → verse → notes; every level holds at least one note.
    QHash<QString, ChapterNotes> books;

    // The one shared read, started by the first call. An asset that cannot
    // be read gives the empty basis, which stays for the process.
    [[nodiscard]] static QCoro::Task<BsbTextBasis> load();

    // That verse's notes in the asset's order, or an empty list.
    [[nodiscard]] QList<TextBasisNote> notesFor(const QString &bookId, int chapter, int verse) const;

    // The notes of a text-basis file, each with the given source. Malformed
    // parts are skipped; throws JsonError only when the text is not JSON.
    [[nodiscard]] static BsbTextBasis parse(const QString &text, TextBasisSource source = TextBasisSource::bsb);
    // As parse, from the decoded document.
    [[nodiscard]] static BsbTextBasis fromJson(const Json &root, TextBasisSource source = TextBasisSource::bsb);

    // Forgets the shared read, so the next load reads again.
    static void resetForTesting();
};

} // namespace lectorio
