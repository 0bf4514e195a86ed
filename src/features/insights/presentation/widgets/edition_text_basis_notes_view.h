#pragma once

// The "Translators’ notes" block under the Editions matrix: where the
// translators say a verse follows, or only notes, a witness against the
// Masoretic Text, each note opening its verse in the reader.

#include "features/insights/application/chapter_text_basis.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace lectorio {

class LexiconRichText;

class EditionTextBasisNoteRow final : public QWidget {
    Q_OBJECT
public:
    // reference: "3:16", or none in a one-verse scope.
    EditionTextBasisNoteRow(const TextBasisNote &note, std::optional<QString> reference, std::function<void()> onTap,
                            bool nameSource, QWidget *parent = nullptr);
    [[nodiscard]] const QString &spokenLabel() const { return _spoken; }
    // The note as shown: English lead, note text and its source.
    [[nodiscard]] const QString &shownText() const { return _shown; }
    [[nodiscard]] QWidget *pressable() const { return _pressable; }
    [[nodiscard]] LexiconRichText *text() const { return _text; }

private:
    QString _spoken;
    QString _shown;
    QWidget *_pressable;
    LexiconRichText *_text = nullptr;
};

struct EditionTextBasisNotesInput {
    ChapterTextBasis basis;
    QString bookId;
    int chapter = 0;
    // The verses in scope (one, or the chapter's).
    QList<int> verses;
    // Listed before the rest of the basis.
    QList<int> firstVerses;
    int maxRows = 6;
};

class EditionTextBasisNotesView final : public QWidget {
    Q_OBJECT
public:
    // openVerse: the reader at that verse of the chapter, its drawer on the interlinear.
    EditionTextBasisNotesView(EditionTextBasisNotesInput input, std::function<void(int verse)> openVerse,
                              QWidget *parent = nullptr);

    // The (verse, note) pairs in the order listed, before the limit.
    [[nodiscard]] static QList<std::pair<int, TextBasisNote>> orderedNotes(const ChapterTextBasis &basis,
                                                                           const QList<int> &firstVerses);
    // "BSB footnotes · public domain", "BSB · Rotherham 1902 · public domain".
    [[nodiscard]] static QString sourceLine(const QList<TextBasisSource> &sources);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &summary() const { return _summary; }
    [[nodiscard]] const QList<EditionTextBasisNoteRow *> &rows() const { return _rows; }
    // "+ 3 more in this chapter", or empty.
    [[nodiscard]] const QString &moreLine() const { return _more; }
    // The key entries and the witnesses named, as shown.
    [[nodiscard]] const QStringList &keys() const { return _keys; }
    [[nodiscard]] const QString &witnessLine() const { return _witnesses; }
    [[nodiscard]] const QString &sources() const { return _sources; }

private:
    QString _title;
    QString _summary;
    QString _sources;
    QString _more;
    QString _witnesses;
    QStringList _keys;
    QList<EditionTextBasisNoteRow *> _rows;
};

} // namespace lectorio
