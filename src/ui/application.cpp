#include "ui/application.h"

#include "db/engine_messages.h"
#include "db/error.h"
#include "ui/message_box_sink.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>
#include <memory>

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    // Only the name: a display name would be appended to every window caption on X11.
    setApplicationName(applicationTitle());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const db::Error& error) {
        showErrorBox(error.message());
    } catch (const std::exception& error) {
        showErrorBox(db::describeFailure(error));
    }
    return true;
}

namespace {

// What Qt's Turkish translation has no text for: Qt 6 moved the file types of the file
// dialog into a context of its own, which the translation does not know yet.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        struct Text {
            const char* context;
            const char* source;
            const char* turkish;
        };
        static const Text texts[] = {
            {"QAbstractFileIconProvider", "Folder", "Klasör"},
            {"QAbstractFileIconProvider", "Drive", "Sürücü"},
            {"QAbstractFileIconProvider", "Alias", "Kısayol"},
            {"QAbstractFileIconProvider", "File", "Dosya"},
            {"QAbstractFileIconProvider", "%1 File", "%1 Dosyası"},
        };
        for (const Text& text : texts)
            if (qstrcmp(context, text.context) == 0 && qstrcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.turkish);
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

void useTurkishInQtDialogs() {
    // LC_ALL would hide the two: its value goes to each of the other categories instead.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char* category : {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY"})
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "tr_TR.UTF-8");     // a file's time: "13.12.2026 10:00"
    qputenv("LC_MESSAGES", "tr_TR.UTF-8"); // the system locale's words: "1 bayt"
}

void loadTurkishTranslation(QCoreApplication& application) {
    // Searched last: Qt's own texts go first where it has them.
    QCoreApplication::installTranslator(new MissingQtTexts(&application));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_tr", "qt_tr"}) {
        // Owned by the application once loaded; one that finds no file goes at once.
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QString::fromLatin1(name), folder))
            continue;
        translator->setParent(&application);
        QCoreApplication::installTranslator(translator.release());
    }
}

} // namespace ui
