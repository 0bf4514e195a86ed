#pragma once

// The verse sheet's Analyze tab: the verse's text in the analysis
// translation, then the interpretive analysis panel of the verse. The sheet
// keeps the view (and its analysis) while it shows the same verse.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace lectorio {

class VerseSheetBody;

class VerseAnalyticsView final : public QWidget {
    Q_OBJECT
public:
    VerseAnalyticsView(VerseSheetBody &body, bool expanded, QWidget *parent = nullptr);

    // "analytics:<book>:<chapter>:<verse>".
    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] bool isLoading() const { return _spinner != nullptr; }
    [[nodiscard]] const QString &analysisTranslation() const { return _analysisTranslation; }
    [[nodiscard]] const QString &verseText() const { return _verseText; }
    // The interpretive panel; null while the text loads.
    [[nodiscard]] QWidget *panel() const { return _panel; }

    void setExpanded(bool expanded);

private:
    static QCoro::Task<> loadVerseText(QPointer<VerseAnalyticsView> self);
    void showPanel(QString text);

    QPointer<VerseSheetBody> _body;
    QString _key;
    bool _expanded;
    QString _analysisTranslation;
    QString _verseText;
    QVBoxLayout *_column;
    QWidget *_spinner = nullptr;
    QWidget *_panel = nullptr;
};

} // namespace lectorio
