/*
 * Puts a short warning under a studied word when the loaded notes hold a departing entry for it.
 * The widget starts hidden and a detached load fetches the notes; they are then searched by book,
 * chapter, verse and Strong's number, and a match becomes an icon with a sentence beside it.
 * Without a match, or after a failed load, the line stays hidden but still counts as loaded. The
 * search and the wording are static and read no widget state, so they work without a line being
 * built.
 */
#include "features/word_study/presentation/widgets/word_study_text_basis_line.h"

#include "services/lexicon/index/lexicon_explorer_service.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>

namespace lectorio {
namespace {

constexpr double kBasisIconSize = 14;
constexpr double kBasisTextSize = 12;
constexpr double kBasisLineHeight = 1.35;

// The word is escaped, so it matches literally, and the boundaries keep it from matching inside a
// longer one: "SP" is replaced in "SP, LXX" but not in "SPX".
QString replacedWholeWord(QString text, const QString &word, const QString &replacement)
{
    const QRegularExpression pattern(QStringLiteral("\\b") + QRegularExpression::escape(word) + QStringLiteral("\\b"));
    return text.replace(pattern, replacement);
}

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

} // namespace

WordStudyTextBasisLine::WordStudyTextBasisLine(QString studySource, QString strong, QString bookId, int chapter,
                                               int verse, QWidget *parent)
    : QWidget(parent), _studySource(std::move(studySource)), _strong(std::move(strong)), _bookId(std::move(bookId)),
      _chapter(chapter), _verse(verse)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // An explicit hide holds even when the parent is shown, so a word without a note takes no
    // room. Only _show lifts it.
    hide();
    startDetached(_loadInto(QPointer<WordStudyTextBasisLine>(this)));
}

QCoro::Task<> WordStudyTextBasisLine::_loadInto(QPointer<WordStudyTextBasisLine> line)
{
    // Stays empty if the load throws, so _show still runs and marks the line as loaded.
    BsbTextBasis basis;
    try {
        basis = co_await BsbTextBasis::load();
    } catch (...) {
        // No notes to show.
    }
    // The widget may have been destroyed while the notes were loading.
    if (line)
        line->_show(basis);
}

void WordStudyTextBasisLine::_show(const BsbTextBasis &basis)
{
    _loaded = true;
    if (const std::optional<TextBasisNote> note = noteFor(basis, _bookId, _chapter, _studySource, _strong, _verse)) {
        _sentence = sentence(*note);
        layout()->addWidget(new KitIcon(QStringLiteral("call_split"), kBasisIconSize, &AppColors::warning));
        layout()->addWidget(new KitText(*_sentence, {.font = kitFont(kBasisTextSize),
                                                     .colour = &AppColors::warning,
                                                     .lineHeight = kBasisLineHeight}));
        // Index 0 is the icon and index 1 the sentence, which takes all the spare width and wraps
        // within it.
        static_cast<QHBoxLayout *>(layout())->setStretch(1, 1);
        show();
    }
}

std::optional<TextBasisNote> WordStudyTextBasisLine::noteFor(const BsbTextBasis &basis, const QString &bookId,
                                                             int chapter, const QString &studySource,
                                                             const QString &strong, int verse)
{
    if (studySource.toLower() != QLatin1String("bsb"))
        return std::nullopt;
    const QString number = LexiconExplorerService::normalizeStrong(strong, QStringLiteral("H"));
    // The first match in the notes' order wins; notes of another kind or without a number are
    // passed over.
    for (const TextBasisNote &note : basis.notesFor(bookId, chapter, verse))
        if (note.kind == TextBasisKind::departs && note.strong
            && LexiconExplorerService::normalizeStrong(*note.strong, QStringLiteral("H")) == number)
            return note;
    return std::nullopt;
}

QString WordStudyTextBasisLine::sentence(const TextBasisNote &note)
{
    const QString witness = hasText(note.follows) ? _witness(*note.follows) : QStringLiteral("another reading");
    // A note that follows "LXX" and has no `mt` text ends ", not the Masoretic Text"; with one,
    // the tail quotes it after "lacks" or "reads".
    const QString tail = hasText(note.mt)
        ? QStringLiteral(" \u2014 the Masoretic Text ") + (note.mtLacks ? QStringLiteral("lacks") : QStringLiteral("reads"))
            + QStringLiteral(" \u201C") + *note.mt + QStringLiteral("\u201D")
        : QStringLiteral(", not the Masoretic Text");
    return QStringLiteral("BSB follows ") + witness + QStringLiteral(" here") + tail
        + QStringLiteral(", so the Hebrew above is the MT\u2019s word.");
}

QString WordStudyTextBasisLine::_witness(const QString &follows)
{
    static const QRegularExpression versions(
        QStringLiteral("^(Dead Sea Scrolls|Septuagint|Samaritan|Syriac|Vulgate|Targum|Old Latin|Arabic|Masoretic)"));
    // Must come before the bare "MT" below, which would otherwise turn "MT manuscripts" into
    // "Masoretic Text manuscripts".
    QString text = replacedWholeWord(follows, QStringLiteral("MT manuscripts"), QStringLiteral("Masoretic manuscripts"));
    text = replacedWholeWord(text, QStringLiteral("DSS"), QStringLiteral("Dead Sea Scrolls"));
    text = replacedWholeWord(text, QStringLiteral("LXX"), QStringLiteral("Septuagint"));
    text = replacedWholeWord(text, QStringLiteral("SP"), QStringLiteral("Samaritan Pentateuch"));
    text = replacedWholeWord(text, QStringLiteral("MT"), QStringLiteral("Masoretic Text"));
    if (versions.match(text).hasMatch())
        return QStringLiteral("the ") + text;
    // Anything else is lowered to stand mid-sentence, as "Two scrolls" becomes "two scrolls"; an
    // empty string has no first letter to change.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace lectorio
