#pragma once

// Under a letter section (or paragraph): the passages it cites, those the
// user linked, the user's topic tags and the "Link" and "Tag" actions; the
// "Show links & tags" switch; and the two flows behind the actions.

#include "features/letters/presentation/widgets/reader/letter_reader_context.h"
#include "models/letters/letter_scripture_ref.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

class QLineEdit;

namespace lectorio {

class LetterReaderChip;
class WrapLayout;

class LetterAnchorLinks final : public QWidget {
    Q_OBJECT
public:
    LetterAnchorLinks(QString letterId, QString anchorId, QString anchorLabel, QList<LetterScriptureRef> refs,
                      LetterReaderContext context, QWidget *parent = nullptr);
    [[nodiscard]] const QString &anchorId() const { return _anchorId; }
    [[nodiscard]] const QString &anchorLabel() const { return _anchorLabel; }
    [[nodiscard]] QStringList chipTexts() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    void pressLink();
    void pressTag();

private:
    void _rebuild();

    QString _letterId;
    QString _anchorId;
    QString _anchorLabel;
    QList<LetterScriptureRef> _refs;
    LetterReaderContext _context;
    WrapLayout *_wrap;
    QList<LetterReaderChip *> _chips;
};

class LetterAnnotationsToggle final : public QWidget {
    Q_OBJECT
public:
    explicit LetterAnnotationsToggle(LetterReaderContext context, QWidget *parent = nullptr);
    void setShown(bool shown);

private:
    LetterReaderContext _context;
};

// Picks a passage with the new-note picker and links it to the anchor, telling the outcome in a snack bar.
QCoro::Task<> addLetterScriptureLink(QPointer<QWidget> host, LetterReaderContext context, QString anchorId,
                                     QString anchorLabel, QString letterId);
// "Tag topics": the user's study topics, each toggled on the anchor; completes when the sheet closes.
QCoro::Task<> tagLetterSectionTopic(QPointer<QWidget> host, LetterReaderContext context, QString anchorId,
                                    QString anchorLabel, QString letterId);

class LetterSectionTopicSheet final : public QWidget {
    Q_OBJECT
public:
    LetterSectionTopicSheet(QString letterId, QString anchorId, QString anchorLabel, LetterReaderContext context,
                            QWidget *parent = nullptr);
    [[nodiscard]] QLineEdit *searchField() const { return _search; }
    [[nodiscard]] QStringList rowNames() const;
    [[nodiscard]] bool isTagged(const QString &topicId) const;
    void toggle(const QString &topicId);

private:
    void _rebuild();
    QString _letterId;
    QString _anchorId;
    QString _anchorLabel;
    LetterReaderContext _context;
    QLineEdit *_search;
    QWidget *_rows = nullptr;
    QStringList _rowNames;
};

} // namespace lectorio
