#pragma once

// The one-line warning under a studied word when the BSB translates another
// manuscript reading than the Masoretic Text at that word.

#include "models/bible/text_basis_note.h"
#include "services/bible/bsb_text_basis.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class WordStudyTextBasisLine final : public QWidget {
    Q_OBJECT
public:
    WordStudyTextBasisLine(QString studySource, QString strong, QString bookId, int chapter, int verse,
                           QWidget *parent = nullptr);

    // The BSB's departing note at the word, or none (another source, no
    // note of that number in the verse, or only a variant).
    [[nodiscard]] static std::optional<TextBasisNote> noteFor(const BsbTextBasis &basis, const QString &bookId,
                                                              int chapter, const QString &studySource,
                                                              const QString &strong, int verse);
    [[nodiscard]] static QString sentence(const TextBasisNote &note);
    // "LXX" → "the Septuagint", "Some MT manuscripts" → "some Masoretic manuscripts".
    [[nodiscard]] static QString _witness(const QString &follows);

    // The sentence shown, once the notes are in; none before or without a note.
    [[nodiscard]] std::optional<QString> shownSentence() const { return _sentence; }
    [[nodiscard]] bool isLoaded() const { return _loaded; }

private:
    static QCoro::Task<> _loadInto(QPointer<WordStudyTextBasisLine> line);
    void _show(const BsbTextBasis &basis);

    QString _studySource;
    QString _strong;
    QString _bookId;
    int _chapter;
    int _verse;
    std::optional<QString> _sentence;
    bool _loaded = false;
};

} // namespace lectorio
