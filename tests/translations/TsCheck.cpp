// Reads the committed translation file and the one lupdate makes of it from
// today's sources, and names every text that keeps them apart: texts the
// code has and the file lacks (or the other way round), and texts with no
// finished English or with Chinese left in it. Exit code 1 when there is any.

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>

#include "support/Cjk.h"

namespace {

// One entry of a translation file, with the name of the context it stood in.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString type;              // "unfinished", "vanished", "obsolete" or empty
    QStringList translations;  // one, or the numerus forms
    // Context, source and comment together identify a text. The null characters between them keep
    // the parts apart: "ab" + "c" and "a" + "bc" would otherwise give the same key.
    QString key() const { return context + QChar(0) + source + QChar(0) + comment; }
    QString shown() const {
        return QStringLiteral("[%1] \"%2\"%3")
            .arg(context, source, comment.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(comment));
    }
};

// Appends the file's messages to `out` and keeps its raw bytes for the comparison at the end of
// main. On failure it returns false with `error` set, and `out` may already hold the messages read
// up to there.
bool read(const QString& path, QList<Message>* out, QByteArray* bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    *bytes = file.readAll();
    QXmlStreamReader xml(*bytes);
    QString context;
    Message m;
    bool in_message = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"context") {
                // Cleared so that a context without a name does not inherit the previous one.
                context.clear();
            } else if (name == u"name" && !in_message) {
                context = xml.readElementText();
            } else if (name == u"message") {
                in_message = true;
                // Starts from a blank message, or an entry without a comment would keep the one
                // before it.
                m = Message{};
                m.context = context;
            } else if (in_message && name == u"source") {
                m.source = xml.readElementText();
            } else if (in_message && name == u"comment") {
                m.comment = xml.readElementText();
            } else if (in_message && name == u"translation") {
                // The attribute has to be read before the loop below moves the reader off the
                // start tag.
                m.type = xml.attributes().value(QStringLiteral("type")).toString();
                // Numerus forms sit inside the translation; plain text is its own.
                bool numerus = false;
                QString plain;
                // Consumes everything up to the closing translation tag. Broken XML ends the loop
                // through atEnd(), and the error is reported after the outer loop.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == u"numerusform") {
                        numerus = true;
                        m.translations << xml.readElementText();
                    } else if (xml.isCharacters()) {
                        plain += xml.text();
                    } else if (xml.isEndElement() && xml.name() == u"translation") {
                        break;
                    }
                }
                // With numerus forms, `plain` holds just the white space around them and is
                // dropped. An empty translation still adds one empty string, which main counts as
                // not translated.
                if (!numerus) m.translations << plain;
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            in_message = false;
            out->append(m);
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString()).arg(xml.lineNumber());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: ts_check COMMITTED.ts UPDATED.ts\n";
        // Code 2 means the check could not be made, for wrong arguments or an unreadable file;
        // code 1 is kept for problems found.
        return 2;
    }
    QList<Message> committed, updated;
    QByteArray committed_bytes, updated_bytes;
    QString error;
    // The second file is not read once the first has failed, so `error` names the file at fault.
    if (!read(args[1], &committed, &committed_bytes, &error) || !read(args[2], &updated, &updated_bytes, &error)) {
        err << error << "\n";
        return 2;
    }

    QStringList problems;
    for (const Message& m : committed) {
        if (m.type == u"vanished" || m.type == u"obsolete") {
            problems << QStringLiteral("no longer in the code: %1").arg(m.shown());
            // One report is enough: the loops below skip these types as well.
            continue;
        }
        // One blank form is enough to count as untranslated: "%n cell" beside an empty plural
        // fails. The list itself is empty when the entry has no translation element.
        bool empty = m.translations.isEmpty();
        for (const QString& t : m.translations) empty = empty || t.trimmed().isEmpty();
        bool chinese = false;
        // A single full-width comma in an otherwise English text is enough to be caught.
        for (const QString& t : m.translations) chinese = chinese || has_cjk(t);
        if (m.type == u"unfinished" || empty)
            problems << QStringLiteral("not translated: %1").arg(m.shown());
        else if (chinese)
            problems << QStringLiteral("Chinese left in the English: %1").arg(m.shown());
    }
    QSet<QString> have;
    for (const Message& m : committed) have.insert(m.key());
    for (const Message& m : updated) {
        if (!have.contains(m.key()) && m.type != u"vanished" && m.type != u"obsolete")
            problems << QStringLiteral("in the code, missing from the file: %1").arg(m.shown());
    }
    // Live texts of the updated file only. A text that the committed file lists as current but the
    // updated one marks vanished is missing from this set, and so gets reported below.
    QSet<QString> live;
    for (const Message& m : updated)
        if (m.type != u"vanished" && m.type != u"obsolete") live.insert(m.key());
    for (const Message& m : committed) {
        if (!live.contains(m.key()) && m.type != u"vanished" && m.type != u"obsolete")
            problems << QStringLiteral("no longer in the code: %1").arg(m.shown());
    }
    // Compared last and only when nothing else was found, since differing texts would make the
    // bytes differ too and this line would add nothing.
    if (problems.isEmpty() && committed_bytes != updated_bytes)
        problems << QStringLiteral("the file is not as lupdate writes it (order or form)");

    if (problems.isEmpty()) return 0;
    for (const QString& p : problems) err << args[1] << ": " << p << "\n";
    err << problems.size() << " problem(s). Run `cmake --build <build dir> --target update_translations`,"
        << " then translate what is unfinished (translations/README.md).\n";
    return 1;
}
