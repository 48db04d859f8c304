#include "ui/application.h"

#include "db/engine_messages.h"
#include "db/error.h"
#include "ui/message_box_sink.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>
#include <utility>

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
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const std::pair<const char*, const char*> texts[] = {
            {"Folder", "Klasör"}, {"Drive", "Sürücü"},       {"Alias", "Kısayol"},
            {"File", "Dosya"},    {"%1 File", "%1 Dosyası"},
        };
        for (const auto& [source, turkish] : texts)
            if (qstrcmp(sourceText, source) == 0)
                return QString::fromUtf8(turkish);
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

void useTurkishTimesInQtDialogs() {
    // LC_ALL would hide LC_TIME: its value goes to each of the other categories instead.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char* category :
             {"LC_CTYPE", "LC_NUMERIC", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"})
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "tr_TR.UTF-8");
}

void loadTurkishTranslation(QCoreApplication& application) {
    // Searched last: Qt's own texts go first where it has them.
    QCoreApplication::installTranslator(new MissingQtTexts(&application));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* name : {"qtbase_tr", "qt_tr"}) {
        auto* translator = new QTranslator(&application);
        if (translator->load(QString::fromLatin1(name), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

} // namespace ui
