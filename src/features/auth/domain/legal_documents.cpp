/*
 * Builds the two legal texts in memory from string literals and hands out each as one shared
 * read-only object. The public functions at the end hold a function-local static, filled on the
 * first call by the matching builder; later calls return the same object without building again.
 * Both builders draw on the same date constant and the same contact paragraph, so those parts
 * cannot drift apart. Everything else is written out separately in each builder, so a rule stated
 * in both, such as the minimum age of 16, has to be changed twice.
 */
#include "features/auth/domain/legal_documents.h"

#include "config/support_config.h"

namespace lectorio {
namespace {

// Both documents copy this one date, so a new date for one text moves the date of the other as
// well. The "Changes" section of each tells the reader that the date at the top shows the latest
// version, which holds only if this string is changed along with the wording. It is a plain
// string, not a QDate, so its format is whatever is typed here.
const QString kLastUpdated = QStringLiteral("September 26, 2026");

// Forms the whole body of the Contact section in both documents. It runs inside the builders, once
// for each document on that document's first use, so an address that changed later would not reach
// a text already built.
QString contactParagraph()
{
    // The first literal ends with a space and the last begins with the full stop, so the address
    // reads as a word of the sentence. supportEmailAddress() must not be empty: the text would
    // then run "can be sent to . We answer".
    return QStringLiteral("Questions about this document, or requests about your account and data, can be sent to ") +
           supportEmailAddress() + QStringLiteral(". We answer as soon as we can.");
}

// Sections are written with designated initialisers. These must keep the order of the struct's
// members (heading, paragraphs, bullets, trailingParagraphs), or the code does not compile, and a
// member left out becomes an empty list. Here only "Acceptable use" sets bullets: its one
// paragraph ends in a colon and leads into the five items, so the two have to be edited together.
// No section of the terms sets trailing paragraphs.
LegalDocument buildTerms()
{
    // Literals placed side by side are joined with nothing between them, so each piece that runs
    // on to the next line carries its own closing space. Without it, "and of the online " and
    // "services that come with it" would meet as "onlineservices".
    return {
        .title = QStringLiteral("Terms of Service"),
        .lastUpdated = kLastUpdated,
        .intro = QStringLiteral("These terms govern your use of Lectorio, a Bible-study workspace, and of the online "
                                "services that come with it. By creating an account or using the app you agree to them."),
        .sections = {
            {.heading = QStringLiteral("Eligibility"),
             .paragraphs = {QStringLiteral("You must be 16 or older to create an account. By signing up you confirm "
                                           "that you are.")}},
            {.heading = QStringLiteral("Your account"),
             .paragraphs = {QStringLiteral("You are responsible for keeping your sign-in details safe and for what "
                                           "happens under your account. Tell us at once if you think someone else "
                                           "has used it.")}},
            {.heading = QStringLiteral("Communications"),
             .paragraphs = {QStringLiteral("We may send you e-mails about your account, such as sign-in codes and "
                                           "notices about these terms. We send no advertising without your consent.")}},
            {.heading = QStringLiteral("Your content"),
             .paragraphs = {QStringLiteral("Notes, highlights, studies and other material you create remain yours. "
                                           "You allow us to store and copy them only as needed to keep them in sync "
                                           "between your devices.")}},
            {.heading = QStringLiteral("Recordings and links you submit"),
             .paragraphs = {QStringLiteral("When you submit a recording or a link, you confirm that you may share "
                                           "it. We may remove anything that breaks these terms or the rights of "
                                           "others.")}},
            {.heading = QStringLiteral("Acceptable use"),
             .paragraphs = {QStringLiteral("When using Lectorio you agree not to:")},
             .bullets = {QStringLiteral("break the law or the rights of others;"),
                         QStringLiteral("harass, threaten or deceive other people;"),
                         QStringLiteral("attempt to reach accounts, data or systems that are not yours;"),
                         QStringLiteral("overload, probe or disrupt the service or its providers;"),
                         QStringLiteral("use the service to send spam or harmful software.")}},
            {.heading = QStringLiteral("Automated screening"),
             .paragraphs = {QStringLiteral("Some submissions are checked automatically for abuse before they are "
                                           "shared. A check may occasionally hold back content by mistake; contact "
                                           "us if that happens.")}},
            {.heading = QStringLiteral("Study content and third-party materials"),
             .paragraphs = {QStringLiteral("Bible texts, commentaries, hymns and other works in the library come from "
                                           "public-domain or licensed sources. Their authors and publishers hold "
                                           "whatever rights remain in them.")}},
            {.heading = QStringLiteral("AI-generated content"),
             .paragraphs = {QStringLiteral("Some features write summaries and answers with an AI model. Such text can "
                                           "be wrong or incomplete. It is a study aid, not a substitute for Scripture, "
                                           "your own judgement or pastoral counsel.")}},
            {.heading = QStringLiteral("Audio narration and safe listening"),
             .paragraphs = {QStringLiteral("Keep the volume at a comfortable level and do not listen where you need "
                                           "to pay attention to your surroundings, such as while driving.")}},
            {.heading = QStringLiteral("Disclaimers"),
             .paragraphs = {QStringLiteral("Lectorio is provided as it is, without warranties of any kind, as far as "
                                           "the law allows. We do not promise that it will always be available or "
                                           "free of errors.")}},
            {.heading = QStringLiteral("Limitation of liability"),
             .paragraphs = {QStringLiteral("As far as the law allows, we are not liable for indirect or consequential "
                                           "losses, or for loss of data, arising from your use of the service.")}},
            {.heading = QStringLiteral("Termination"),
             .paragraphs = {QStringLiteral("You may delete your account at any time from the Account page. We may "
                                           "suspend or close an account that seriously or repeatedly breaks these "
                                           "terms.")}},
            {.heading = QStringLiteral("Changes to these Terms"),
             .paragraphs = {QStringLiteral("We may update these terms. The date at the top shows the latest version; "
                                           "continuing to use Lectorio after a change means you accept it.")}},
            {.heading = QStringLiteral("Governing law"),
             .paragraphs = {QStringLiteral("These terms are governed by the laws of the place where the operator of "
                                           "Lectorio is established, without regard to its conflict-of-law rules.")}},
            {.heading = QStringLiteral("Contact"), .paragraphs = {contactParagraph()}},
        },
    };
}

// Shows the different shapes a section can take. "Information we collect" has bullets and no
// paragraph, "How we share information" has a lead-in, three bullets and a closing paragraph, and
// the others have a single paragraph. Code that lays out a document must therefore accept an empty
// list in any of the three places and keep the closing paragraph after the bullets, since it
// speaks of the providers listed there.
LegalDocument buildPrivacy()
{
    // Several sections state facts about the program, such as which data is synced, that sign-in
    // codes go out by e-mail and that the Account page deletes the account. A change to that
    // behaviour calls for new wording here.
    return {
        .title = QStringLiteral("Privacy Policy"),
        .lastUpdated = kLastUpdated,
        .intro = QStringLiteral("This policy explains what Lectorio collects, why, and the choices you have. Lectorio "
                                "is a faith-based app: your study data can reveal your religious beliefs, and we treat "
                                "it with particular care."),
        .sections = {
            {.heading = QStringLiteral("Information we collect"),
             .bullets = {QStringLiteral("Account details: your e-mail address, your display name and how you sign in."),
                         QStringLiteral("Study data you choose to sync: notes, highlights, studies, bookmarks and "
                                        "reading progress."),
                         QStringLiteral("Usage information: which features are opened and whether they work, without "
                                        "the content of your notes."),
                         QStringLiteral("Device information: the device type and app version, to keep sync working.")}},
            {.heading = QStringLiteral("How we use your information"),
             .paragraphs = {QStringLiteral("We use it to run your account, sync your data between devices, answer "
                                           "your requests and improve the app. We do not sell it and do not use it "
                                           "for advertising.")}},
            {.heading = QStringLiteral("Sign in with Google and Apple"),
             .paragraphs = {QStringLiteral("When you sign in with Google or Apple we receive your e-mail address and, "
                                           "if you allow it, your name. We never see your password for those "
                                           "services.")}},
            {.heading = QStringLiteral("How we share information"),
             .paragraphs = {QStringLiteral("We share information only with providers that help us run the service:")},
             .bullets = {QStringLiteral("hosting and database providers that store your account and synced data;"),
                         QStringLiteral("e-mail providers that deliver sign-in codes;"),
                         QStringLiteral("AI providers that process the text you send to AI features.")},
             .trailingParagraphs = {QStringLiteral("Each provider may use the information only to serve us. We may "
                                                   "also disclose information when the law requires it.")}},
            {.heading = QStringLiteral("Storage, security, and international transfers"),
             .paragraphs = {QStringLiteral("Your data is stored with encryption in transit and protected by access "
                                           "controls. It may be processed in countries other than yours, with "
                                           "safeguards that the law requires.")}},
            {.heading = QStringLiteral("Retention and deletion"),
             .paragraphs = {QStringLiteral("We keep your data while your account exists. Deleting your account from "
                                           "the Account page removes it and your synced data from our systems.")}},
            {.heading = QStringLiteral("Your rights and choices"),
             .paragraphs = {QStringLiteral("You may see, correct, export or delete your data, and you may use the app "
                                           "without an account, keeping everything on your device.")}},
            {.heading = QStringLiteral("Children"),
             .paragraphs = {QStringLiteral("Lectorio accounts are for people aged 16 or older. We do not knowingly "
                                           "collect data from younger children.")}},
            {.heading = QStringLiteral("Changes to this policy"),
             .paragraphs = {QStringLiteral("We may update this policy. The date at the top shows the latest version, "
                                           "and we tell you of important changes in the app.")}},
            {.heading = QStringLiteral("Contact"), .paragraphs = {contactParagraph()}},
        },
    };
}

} // namespace

// The caller gets a reference, not a copy. It stays valid until static objects are destroyed at
// exit, so a page may keep it for its whole life, and const stops one reader from changing the
// text that another sees.
const LegalDocument &termsOfService()
{
    // The language runs this initialisation once, even if two threads arrive together. The builder
    // reads kLastUpdated, which is set up with this file's other globals, so the first call
    // belongs after program start, not in the constructor of another file's global object.
    static const LegalDocument document = buildTerms();
    return document;
}

// Has a static of its own, so opening the privacy policy does not build the terms, nor the other
// way round.
const LegalDocument &privacyPolicy()
{
    static const LegalDocument document = buildPrivacy();
    return document;
}

} // namespace lectorio
