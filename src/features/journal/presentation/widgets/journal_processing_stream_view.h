#pragma once

// A running sermon ingest as it streams in: the phase, the words
// transcribed, the references found, the summary's title, overview and key
// points, and a faded excerpt of the transcript. Before the first report and
// after the last it shows the plain processing view.

#include "features/journal/domain/journal_ingest_progress.h"

#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class KitText;

class JournalIngestStatusRow final : public QWidget {
    Q_OBJECT
public:
    explicit JournalIngestStatusRow(const JournalIngestProgress &progress, QWidget *parent = nullptr);
    [[nodiscard]] QStringList shownTexts() const;

private:
    KitText *_label;
    KitText *_words = nullptr;
};

// "1 Scripture reference found", "2 Scripture references found".
class JournalReferenceTally final : public QWidget {
    Q_OBJECT
public:
    explicit JournalReferenceTally(int count, QWidget *parent = nullptr);
    [[nodiscard]] static QString textFor(int count);
    [[nodiscard]] QString text() const;

private:
    KitText *_text;
};

class JournalKeyPointRow final : public QWidget {
    Q_OBJECT
public:
    explicit JournalKeyPointRow(const QString &point, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The excerpt fades out from 72 % of its height down to nothing at the bottom.
class JournalTranscriptPreviewCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFadeFrom = 0.72;

    explicit JournalTranscriptPreviewCard(const QString &preview, QWidget *parent = nullptr);
};

class JournalProcessingStreamView final : public QWidget {
    Q_OBJECT
public:
    explicit JournalProcessingStreamView(QString entryId, QWidget *parent = nullptr);

    // The progress shown; none while the plain processing view is.
    [[nodiscard]] const std::optional<JournalIngestProgress> &shownProgress() const { return _shown; }
    // The space above the transcript card; none without one.
    [[nodiscard]] std::optional<int> previewGap() const { return _previewGap; }
    // How often the view was built anew.
    [[nodiscard]] int builds() const { return _builds; }

private:
    void follow();
    QWidget *buildStream(const JournalIngestProgress &progress);

    QString _entryId;
    std::optional<JournalIngestProgress> _shown;
    std::optional<int> _previewGap;
    bool _built = false;
    int _builds = 0;
    QVBoxLayout *_slot;
    QWidget *_current = nullptr;
};

} // namespace lectorio
