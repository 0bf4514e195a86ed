#pragma once

// What the commentators say about one verse: one collapsible voice per
// commentator, in the order they lived, each opening onto its comments and
// a way to the commentator's page.

#include "services/commentators/commentary_voice.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

namespace lectorio {

class CommentatorDirectory;
class InsightsProviders;
class Router;

class VerseCommentaryExpansion final : public QWidget {
    Q_OBJECT
public:
    VerseCommentaryExpansion(InsightsProviders &providers, Router *router, QString bookId, int chapter, int verse,
                             QWidget *parent = nullptr);

    // By century ascending (0 for an undated entry, names the directory lacks last), then by name.
    [[nodiscard]] static QList<CommentaryVoice> chronological(const QList<CommentaryVoice> &voices,
                                                              const CommentatorDirectory &directory);

    // The voices shown, in order; empty while loading or with a note.
    [[nodiscard]] QStringList voiceNames() const;
    // The note shown instead of voices, else empty.
    [[nodiscard]] QString noteText() const;
    [[nodiscard]] bool isOpen(const QString &voiceName) const { return _expandedVoices.contains(voiceName); }
    [[nodiscard]] QWidget *headerOf(const QString &voiceName) const;
    // None when the voice is closed or its commentator is unknown.
    [[nodiscard]] QAbstractButton *aboutButtonOf(const QString &voiceName) const;

private:
    void _show();
    void _toggle(const QString &voiceName);
    [[nodiscard]] QWidget *_voiceTile(const CommentaryVoice &voice, const CommentatorDirectory &directory);

    InsightsProviders &_providers;
    Router *_router;
    QString _bookId;
    QString _key;
    QSet<QString> _expandedVoices;
    QVBoxLayout *_column;
};

} // namespace lectorio
